#pragma once
// Resolved placement of the objects of a canvas: each one's rect around its own
// pivot and the matrix from there to canvas space, plus what it inherits from
// above (group alpha and raycast blocking, clipping).
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/object.hpp"
#include "engine/ui/rect.hpp"

namespace ui {

class Canvas;

struct Element {
    eng::GameObject* object = nullptr;
    glm::mat4 to_canvas{1.0f};
    Rect rect;  // in the element's own space, pivot at the origin
    float alpha = 1.0f;
    bool blocks_raycasts = true;
    std::optional<Rect> clip;  // canvas space; nothing shows or hits outside it

    // Canvas-space box around the rect (exact while nothing is rotated).
    Rect canvas_bounds() const;
    glm::vec2 canvas_center() const;
};

Element root_element(const Canvas& canvas, glm::vec2 screen);
Element child_element(const Element& parent, eng::GameObject& child);
// The canvas object and every active object below it, in draw order
// (parents before children, earlier siblings first).
std::vector<Element> flatten(const Canvas& canvas, glm::vec2 screen);
// Placement of any object under a root canvas (active or not); nullopt otherwise.
std::optional<Element> element_of(eng::GameObject& obj, glm::vec2 screen);

}  // namespace ui
