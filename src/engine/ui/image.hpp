#pragma once
// A sprite (or a flat colour without one) drawn over the rect: whole, sliced
// with fixed corners, or partly filled (bars, countdown rings).
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/sprite.hpp"

namespace ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    float fill_amount = 1.0f;
    // Horizontal fills from the right, vertical from the top, radial anticlockwise.
    bool fill_reverse = false;
    float fill_start_angle = 0.0f;  // radial: radians clockwise from 12 o'clock
    // Simple and filled images keep the sprite's shape, shrunk around the pivot.
    bool preserve_aspect = false;
    float border_scale = 1.0f;  // sliced corner size per texture pixel

    std::string_view kind() const override { return "Image"; }
    void dump(eng::JsonWriter& w) const override;
    void draw(DrawContext& ctx, const Element& e) override;

    // The part of `rect` the picture covers (differs only with preserve_aspect).
    Rect drawn_rect(const Rect& rect) const;
};

}  // namespace ui
