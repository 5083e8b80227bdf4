#pragma once
// Spoken texts in the app's own audio: each text is synthesized off the main
// thread (plat::Speech) and played on a mixer channel when it is ready, one
// after the other in the order asked for. The frame only looks for finished
// samples; it never waits for the synthesizer.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "platform/audio.hpp"

namespace eng {

// The stored setting: 0 or missing is off, anything else on (an int, or a
// text as scripts and --set store it). Speech also
// obeys the sound switch and stays quiet while the app is in the background.
inline constexpr std::string_view kSpeechKey = "speech";
bool speech_switched_on();
// Switched on, sound on, not suspended and a device to play on.
bool speech_allowed();

class SpeechQueue {
public:
    // Asks for `text` in an espeak-ng voice; nothing happens unless speech is allowed now.
    void say(std::string voice, std::string text);
    // Main thread, once a frame: takes finished samples and starts the next text
    // when the one before has played. A text that is ready while speech is no
    // longer allowed is dropped.
    void pump();
    // Forgets everything not yet played and the counts (a new scene, a new device).
    void clear();
    // Drops every text not yet started; the one playing ends on its own (a stopped draw).
    void hush() { items_.clear(); }
    std::size_t waiting() const { return items_.size(); }
    std::uint64_t spoken() const { return spoken_; }
    // The texts played since the last clear(), oldest first (at most 64).
    const std::deque<std::string>& spoken_texts() const { return texts_; }

private:
    struct Item {
        std::uint64_t id = 0;
        std::string text;
        bool ready = false;
        bool ok = false;
        std::vector<float> mono;
    };
    std::deque<Item> items_;
    plat::PlayHandle playing_{};
    std::uint64_t spoken_ = 0;
    std::deque<std::string> texts_;
};

SpeechQueue& speech_queue();

// Pumps the queue every frame while its object lives; on its way out the
// queue is cleared, so a scene's texts never play in the next one.
class SpeechPlayer : public Component {
public:
    std::string_view kind() const override { return "SpeechPlayer"; }
    void awake() override;
    void update() override;
    void on_destroy() override;
};

}  // namespace eng
