#pragma once
// How a ball looks in the 2D panels (the ball list, the tray): a disc tinted
// with the ball colour and its label in the label colour with an outline, on a
// faint rim so a white ball still shows on a white card.
#include <string>

#include "appearance/ball_colors.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/rect_transform.hpp"

namespace eng {
class Scene;
class GameObject;
}  // namespace eng
namespace ui {
class Image;
class Text;
}  // namespace ui

namespace plk {

// On the ball's cell object. The disc ("face", centred in the cell) is an image
// whose first child is the label; the cell itself stays free for a layout to place.
class ball_face : public eng::Component {
public:
    ui::Image* image = nullptr;
    ui::Text* label = nullptr;
    std::string_view kind() const override { return "ball_face"; }

    // Label text (shown literally) and the three colours.
    void show(const std::string& text, const ball_colors& c);
    void paint(const ball_colors& c);
    ball_colors painted() const;
    const std::string& text() const;
};

// Gives a cell object (with a RectTransform) its disc and label; label size in
// canvas units. For templates, whose recipe builds on an object given.
ball_face& dress_ball_face(eng::GameObject& cell, float label_size);
// A ball cell named `name` under `parent`.
ball_face& build_ball_face(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                           const ui::RectLayout& layout, float label_size);

}  // namespace plk
