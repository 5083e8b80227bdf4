#pragma once
// The few interface words the play scene shows, in the four languages.
#include <string>

namespace app {

enum class Word { Start, Stop, Pause, Resume, Glass, Result, Close, Plan, Picks, Seconds, Lock, Balls, MoreGlasses };

// In the stored language ("yu_yan"; missing means "CN_S"; unknown codes are English).
std::string word(Word w);
std::string word(Word w, const std::string& code);

}  // namespace app
