#pragma once
// Fades and locks a whole UI subtree: alpha multiplies into every graphic below,
// interactable false stops the controls below, blocks_raycasts false lets pointers
// through the subtree.
#include "engine/core/component.hpp"
#include "engine/core/json_writer.hpp"

namespace ui {

class CanvasGroup : public eng::Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;

    std::string_view kind() const override { return "CanvasGroup"; }
    void dump(eng::JsonWriter& w) const override { w.key("alpha").value(alpha); }
};

}  // namespace ui
