#pragma once
// The removal question: a modal card showing the tabs of the glasses that will
// go ("jian_xuan_sure_ke_tips", tabs "0" .. "6"), with Cancel and Remove
// ("jian_ke").
#include <functional>

#include "core/plan_records.hpp"
#include "editor/plan_edits.hpp"

namespace eng {
class Scene;
}

namespace plk {

void open_removal_confirm(eng::Scene& s, const plan_view& v, glass_range going, std::function<void()> on_remove);

}  // namespace plk
