/*
 * Builds a ball's disc, label and rim as children of a cell and recolours them later.
 * build_ball_face makes the cell and passes it to dress_ball_face, which stores plain pointers to
 * the image and label in the ball_face component. From then on show, paint and painted work
 * through those pointers, which hold only as long as the "face" object does. The widgets
 * themselves are the only place the colours are kept.
 */
#include "appearance/ball_face.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/gfx/sprites.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"

namespace plk {

void ball_face::show(const std::string& t, const ball_colors& c) {
    if (label) label->text = t;
    paint(c);
}

void ball_face::paint(const ball_colors& c) {
    if (image) image->color = c.ball;
    if (label) {
        label->color = c.text;
        label->outline_color = c.outline;
    }
}

// Reads the colours back from the widgets; a part whose widget is missing reports its default.
ball_colors ball_face::painted() const {
    ball_colors c;
    if (image) c.ball = image->color;
    if (label) {
        c.text = label->color;
        c.outline = label->outline_color;
    }
    return c;
}

const std::string& ball_face::text() const {
    // The static string gives the returned reference something that outlives the call when there
    // is no label.
    static const std::string none;
    return label ? label->text : none;
}

ball_face& build_ball_face(eng::Scene& s, const std::string& name, eng::GameObject* parent,
                           const ui::RectLayout& layout, float label_size) {
    return dress_ball_face(ui::node(s, name, parent, layout), label_size);
}

ball_face& dress_ball_face(eng::GameObject& cell, float label_size) {
    auto& s = cell.scene();
    auto& face = ui::node(s, "face", &cell, ui::RectLayout::fill());
    auto& img = face.add<ui::Image>();
    img.preserve_aspect = true;
    // The disc is kept out of pointer hit tests, so it does not take presses meant for the cell.
    img.raycast_target = false;
    gfx::UiSprites* sp = ui::context().sprites;
    if (sp) img.sprite = ui::Sprite::borrow(sp->circle);
    auto& t = ui::label(s, "label", &face, ui::RectLayout::fill({4.0f, 4.0f, 4.0f, 4.0f}), "", label_size,
                        kDefaultLabelColor);
    t.rich_text = false;  // labels are ball labels; never markup
    t.bold = true;
    t.wrap = false;
    t.best_fit = true;
    t.min_font_size = label_size * 0.5f;
    t.outline = true;
    // At label size 40 the outline is 2.8 wide and the smallest font 20; at size 20 the outline
    // would be 1.4 and is raised to 1.5.
    t.outline_width = std::max(1.5f, label_size * 0.07f);
    t.outline_color = kDefaultOutlineColor;
    // Added after the label, which has to stay the first child of the face. Without the shared
    // sprites there is no rim.
    if (sp) {
        auto& rim = ui::node(s, "rim", &face, ui::RectLayout::fill());
        auto& r = rim.add<ui::Image>();
        r.sprite = ui::Sprite::borrow(sp->ring);
        r.preserve_aspect = true;
        r.color = {0.16f, 0.19f, 0.30f, 0.16f};
        r.raycast_target = false;
    }
    auto& bf = cell.add<ball_face>();
    bf.image = &img;
    bf.label = &t;
    bf.paint({});
    return bf;
}

}  // namespace plk
