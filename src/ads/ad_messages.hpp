#pragma once
// Names of the messages that the advertising receiver takes.
namespace plk::msg {

inline constexpr const char* show_full_ad = "show_full_ad";  // a result board is shown
inline constexpr const char* get_full_ad = "get_full_ad";    // a result board was removed

}  // namespace plk::msg
