#include "app/scenes/home_bar.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/orientation.hpp"
#include "engine/ui/sheet.hpp"
#include "engine/ui/show_when.hpp"
#include "machine/camera_0.hpp"
#include "settings/click_sound.hpp"

namespace app {

namespace {
// Seven round buttons fit between the left edge and the padlock (840 units), each
// over the 88-unit touch minimum.
constexpr float kButton = 100.0f;
constexpr float kGap = 18.0f;
constexpr float kEdge = 40.0f;
}  // namespace

eng::GameObject& build_home_bar(eng::Scene& s, eng::GameObject& canvas, const std::vector<HomeEntry>& entries) {
    using namespace ui;
    // Portrait: along the top from the left, clear of the padlock at the top right.
    // Landscape: beside the padlock, which moves to the machine's top-left corner.
    RectLayout row = RectLayout::top_strip(kButton, 70.0f, kEdge, 200.0f);
    auto& bar = node(s, "home_bar", &canvas, row);
    RectLayout side = RectLayout::top_strip(kButton, 50.0f, kEdge + 140.0f + kGap, 0.0f);
    side.anchor_max.x = kLandscapeSplit;
    bar.add<OrientedRect>().landscape = side;
    bar.add<ShowWhen>().when = [] {
        return plk::camera_0::zt_ti == plk::zhuangtai::BIAN_JI && Sheet::current() == nullptr;
    };
    float x = 0.0f;
    for (const auto& e : entries) {
        RectLayout at;
        at.anchor_min = at.anchor_max = at.pivot = {0.0f, 0.5f};
        at.size_delta = {kButton, kButton};
        at.anchored_position = {x, 0.0f};
        icon_button(s, e.name, &bar, at, e.icon, [&s, open = e.open, click = plk::click_sound_prefab()] {
            s.instantiate(click);
            if (open) open();
        });
        x += kButton + kGap;
    }
    return bar;
}

}  // namespace app
