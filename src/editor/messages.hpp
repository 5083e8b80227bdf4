#pragma once
// Names of the messages the plan editor ("bian_ji_ui") handles. Senders and
// the receiver both use these, so a name cannot drift on one side only.
namespace plk::editor_msg {

// After a plan slot is loaded: rebuild emptied lists and select the first glass.
inline constexpr const char* load_date_hou_sz = "load_date_hou_sz";
// After the ball set editor stores a set: refresh the summary and the pick limits.
inline constexpr const char* sz_add_ball_text = "sz_add_ball_text";
// Select a glass (its index).
inline constexpr const char* load_ke_set = "load_ke_set";

}  // namespace plk::editor_msg
