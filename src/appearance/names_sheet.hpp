#pragma once
// The ball names sheet opened from the home screen: the name editor (the
// field at the top, clear of a phone's keyboard, over the ball list), and
// the lookup list, which replaces the editor in the sheet until its back
// button ("cha_name_back") is pressed.
#include "engine/ui/sheet.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace ui {
class Button;
}

namespace plk {

class sz_ball_name;
class cha_name;

struct NamesSheet {
    ui::SheetParts parts;
    sz_ball_name* editor = nullptr;
    cha_name* lookup = nullptr;
    ui::Button* import_button = nullptr;  // "kai_import_names", in the help panel; does nothing until wired
};

// "names" under the screen canvas: the sheet, its editor "sz_ball_name" and
// its lookup list "cha_name" (opened by "kai_cha_name").
NamesSheet build_names_sheet(eng::Scene& s, eng::GameObject& canvas);

}  // namespace plk
