#include "engine/ui/ui_context.hpp"

namespace ui {

UiContext& context() {
    static UiContext c;
    return c;
}

}  // namespace ui
