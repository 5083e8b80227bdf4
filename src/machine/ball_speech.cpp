/*
 * Turns draw results into speech requests: it checks that speech is allowed, takes the current
 * language, builds the text from the stored ball names and hands it to the speech queue.
 */
#include "machine/ball_speech.hpp"

#include <string>

#include "appearance/ball_names.hpp"
#include "appearance/spoken_text.hpp"
#include "engine/audio/speech_queue.hpp"
#include "engine/core/scene.hpp"
#include "engine/prefs/store.hpp"
#include "engine/runtime/runtime.hpp"
#include "settings/language.hpp"

namespace plk {

void speak_drawn_ball(int ball) {
    // Nothing is read or synthesized for a draw nobody will hear.
    if (!eng::speech_allowed()) return;
    // One language value picks both the voice and the wording, so the two cannot disagree within a
    // request.
    const Language lang = current_language();
    eng::speech_queue().say(speech_voice(lang), spoken_ball(ball, read_ball_name(eng::rt().prefs(), ball), lang));
}

void stop_speaking() { eng::speech_queue().hush(); }

void speak_result(std::string_view drawn, const std::vector<int>& glass_numbers) {
    if (!eng::speech_allowed()) return;
    const Language lang = current_language();
    // The stored names are read as one record and split, rather than looked up ball by ball.
    eng::speech_queue().say(speech_voice(lang),
                            spoken_result(drawn, split_names_record(read_names_record(eng::rt().prefs())), lang,
                                          glass_numbers));
}

eng::GameObject& build_speech_player(eng::Scene& s) {
    auto& g = s.create("speech");
    g.add<eng::SpeechPlayer>();
    return g;
}

}  // namespace plk
