#pragma once
// The numeric keypad panel ("input_int_only_ui") over the editor card: its
// display, keys "key_0" .. "key_9", "key_back", "key_ok" and a close button.
// Built hidden; showing it starts a fresh entry.
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

class input_int_only_ui;

input_int_only_ui& build_keypad_panel(eng::Scene& s, eng::GameObject& card, eng::GameObject& value_shown);

}  // namespace plk
