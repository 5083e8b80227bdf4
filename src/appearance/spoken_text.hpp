#pragma once
// What is said when a ball is drawn and when the result board opens, in one
// of the app's languages, and the espeak-ng voice that says it.
#include <string>
#include <string_view>
#include <vector>

#include "settings/language.hpp"

namespace plk {

// cmn for both Chinese tables (Mandarin reads the Traditional characters too),
// ja, en.
const char* speech_voice(Language lang);

// A ball's label as spoken: its number, or its letter said small or capital.
std::string spoken_label(int ball, Language lang);
// "Ball 7", or "Ball 7, Lucky" when it has a name.
std::string spoken_ball(int ball, std::string_view name, Language lang);
// The whole drawn result ("_" between glasses, "*" between balls), each ball
// with its name from the names record's entries; glass g is called by
// glass_numbers[g] when given (the numbers the board shows), else g + 1.
std::string spoken_result(std::string_view drawn, const std::vector<std::string>& name_entries, Language lang,
                          const std::vector<int>& glass_numbers = {});

}  // namespace plk
