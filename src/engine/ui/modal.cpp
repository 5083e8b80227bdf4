#include "engine/ui/modal.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/screen_shape.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

namespace {

ButtonLook look_of(ModalButtonStyle s) {
    switch (s) {
        case ModalButtonStyle::Confirm: return secondary_look();
        case ModalButtonStyle::Destructive: return destructive_look();
        case ModalButtonStyle::Neutral: break;
    }
    return neutral_look();
}

}  // namespace

Modal& Modal::open(eng::Scene& scene, ModalContent content) {
    using style::px;
    // The card is laid out for an upright screen; a wide screen turns its canvas
    // too, so a question asked there keeps the same size on screen.
    const glm::vec2 screen = context().screen;
    glm::vec2& ref = content.reference_resolution;
    if (screen.x > screen.y && ref.x < ref.y) ref = {ref.y, ref.x};
    auto& root = scene.create("modal");
    auto& canvas = root.add<Canvas>();
    canvas.sort_order = content.sort_order;
    auto& scaler = root.add<CanvasScaler>();
    scaler.reference_resolution = content.reference_resolution;
    scaler.match = content.match;
    scaler.min_size = ref.x > ref.y ? glm::vec2(kMinCanvas.y, kMinCanvas.x) : kMinCanvas;
    auto& modal = root.add<Modal>();

    // The backdrop takes every pointer, so nothing under it can be pressed.
    auto& dim = node(scene, "backdrop", &root, RectLayout::fill());
    dim.add<Image>().color = style::kDim;

    const float pad = px(style::grid(3));
    const float button_h = px(style::kMinTouch + style::grid(1));
    const float title_h = px(style::kTitle * 1.6f);
    const float message_h = px(style::kBody * 5.0f);
    const float card_w = std::min(content.reference_resolution.x - 2.0f * px(style::grid(4)), px(480.0f));
    const float card_h = pad + title_h + px(style::grid(1)) + message_h + px(style::grid(2)) + button_h + pad;
    auto& card_obj = node(scene, "card", &root, RectLayout::centered({card_w, card_h}));
    card(card_obj, style::kCard, true);

    auto& title = label(scene, "title", &card_obj, RectLayout::top_strip(title_h, pad, pad), content.title,
                        px(style::kTitle), style::kInk);
    title.bold = true;
    title.best_fit = true;
    title.min_font_size = px(style::kCaption);
    auto& message = label(scene, "message", &card_obj,
                          RectLayout::top_strip(message_h, pad + title_h + px(style::grid(1)), pad), content.message,
                          px(style::kBody), style::kMuted);
    message.best_fit = true;
    message.min_font_size = px(style::kCaption);

    auto& row = node(scene, "buttons", &card_obj, RectLayout::bottom_strip(button_h, pad, pad - px(4.0f)));
    const int n = static_cast<int>(std::min<std::size_t>(content.buttons.size(), 3));
    for (int i = 0; i < n; ++i) {
        ModalButton& b = content.buttons[static_cast<std::size_t>(i)];
        const std::string name = b.name.empty() ? "modal_button_" + std::to_string(i) : b.name;
        ButtonLook look = look_of(b.style);
        look.radius = button_h * 0.5f;
        auto* m = &modal;
        auto& btn = button(scene, name, &row, RectLayout::column_of(i, n, px(style::grid(1))), b.text, look,
                           [m, i, fn = std::move(b.on_click)] { m->choose(i, fn); });
        btn.clicks = b.click;
    }
    return modal;
}

void Modal::choose(int index, const std::function<void()>& fn) {
    if (!open_) return;
    chosen_ = index;
    close();
    if (fn) fn();
}

void Modal::close() {
    if (!open_) return;
    open_ = false;
    // Hidden at once; its objects go at the end of the frame.
    game_object().set_active(false);
    scene().destroy(game_object());
    on_closed.invoke(chosen_);
}

}  // namespace ui
