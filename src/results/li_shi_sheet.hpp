#pragma once
// The history sheet opened from the home screen: the list of records, and the
// detail of one record, which replaces the list in the sheet until its back
// button ("back_to_list") is pressed.
#include "engine/ui/sheet.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

class li_shi_list;
class li_shi_xi_jie;

struct LiShiSheet {
    ui::SheetParts parts;
    li_shi_list* list = nullptr;
    li_shi_xi_jie* detail = nullptr;
};

// "li_shi" under the screen canvas, with "li_shi_list" and "li_shi_xi_jie" in
// its content.
LiShiSheet build_li_shi_sheet(eng::Scene& s, eng::GameObject& canvas);

}  // namespace plk
