#pragma once
// Clips drawing and pointer hits of everything below this object to its rect
// (axis-aligned in canvas space), e.g. for scrolling lists.
#include "engine/core/component.hpp"

namespace ui {

class RectMask : public eng::Component {
public:
    std::string_view kind() const override { return "RectMask"; }
};

}  // namespace ui
