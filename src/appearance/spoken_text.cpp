/*
 * Puts together the sentences to be spoken about balls and draws from translated templates. A
 * drawn record is split into glasses and then balls; each valid ball becomes a label, joined with
 * its name if it has one, and the pieces are strung together per glass.
 */
#include "appearance/spoken_text.hpp"

#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

// Replaces the first occurrence only; a template without the token comes back unchanged.
std::string with(std::string text, std::string_view token, std::string_view value) {
    const auto at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

}  // namespace

const char* speech_voice(Language lang) {
    switch (lang) {
        case Language::CN_S:
        case Language::CN_T: return "cmn";
        case Language::JA: return "ja";
        case Language::EN: break;
    }
    return "en";
}

// Numbers are spoken as their label. Letters -1 to -26 use the small-letter phrase, -27 and below
// the capital one.
std::string spoken_label(int ball, Language lang) {
    const std::string label = ball_label(ball);
    if (ball >= 0) return label;
    const char* key = ball >= -26 ? "speech_small_letter" : "speech_capital_letter";
    return with(std::string(txt(key, lang)), "{letter}", label);
}

std::string spoken_ball(int ball, std::string_view name, Language lang) {
    const std::string label = spoken_label(ball, lang);
    if (name.empty()) return with(std::string(txt("speech_ball", lang)), "{ball}", label);
    // The ball goes in before the name, so a name that itself contains "{ball}" is left as typed.
    return with(with(std::string(txt("speech_ball_named", lang)), "{ball}", label), "{name}", name);
}

std::string spoken_result(std::string_view drawn, const std::vector<std::string>& name_entries, Language lang,
                          const std::vector<int>& glass_numbers) {
    std::string out(txt("speech_result", lang));
    const auto glasses = split(drawn, '_');
    for (std::size_t g = 0; g < glasses.size(); ++g) {
        std::string balls;
        for (const auto& b : split(glasses[g], '*')) {
            if (b.empty()) continue;
            const int n = parse_int(b);
            if (!is_ball_number(n)) continue;
            if (!balls.empty()) balls += txt("speech_list_sep", lang);
            balls += spoken_ball(n, name_for_ball(name_entries, n), lang);
        }
        if (balls.empty()) continue;
        // A glass without valid balls is skipped but keeps its place in the count. Positions
        // beyond `glass_numbers` fall back to counting from 1.
        const int number = g < glass_numbers.size() ? glass_numbers[g] : static_cast<int>(g) + 1;
        out += " " + txt_n("speech_glass", number, lang) + balls + std::string(txt("speech_end", lang));
    }
    return out;
}

}  // namespace plk
