#pragma once
// Names of the messages that reach the draw machine and its parts. Senders and
// receivers both use these, so a name cannot drift on one side only.
namespace plk::msg {

// To the machine on "/kuang" (ball_bloom).
inline constexpr const char* create_balls = "create_balls";
inline constexpr const char* stop_balls = "stop_balls";
inline constexpr const char* pause_time = "pause_time";
inline constexpr const char* play_time = "play_time";
inline constexpr const char* after_out_ball = "after_out_ball";  // from the drawn ball once it has left
inline constexpr const char* ks_zt_bj = "ks_zt_bj";              // the result board is closed
inline constexpr const char* ks_get_balls = "ks_get_balls";      // end of the machine's grow
inline constexpr const char* zt_bj = "zt_bj";                    // end of the machine's shrink

// To one ball (ball_cs), and "out_ball" also to the draw overlay's tray: the two
// receivers share the name and never an object.
inline constexpr const char* out_ball = "out_ball";
inline constexpr const char* shan_ball = "shan_ball";

// To the draw overlay, with the glass index.
inline constexpr const char* set_date_txt = "set_date_txt";
inline constexpr const char* ks_to_txt = "ks_to_txt";

// Triggers of the overlay's animations: the glass panel turns to the next glass,
// a tray slot shows its newly drawn ball.
inline constexpr const char* pop_date = "pop_date";
inline constexpr const char* pop = "pop";

// To the tap marker: end of its show animation.
inline constexpr const char* yx_close_obj = "yx_close_obj";

}  // namespace plk::msg
