/*
 * Builds a dialog on a canvas of its own: a dimming backdrop, then a card sized from its measured
 * message and button labels. Sizes are worked out in canvas units before any card object is made,
 * because the card's height depends on whether the buttons stack and the message scrolls. Each
 * button leads to choose(), which records the answer, closes the dialog and then runs that
 * button's callback.
 */
#include "engine/ui/modal.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/screen_shape.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_context.hpp"

namespace ui {

namespace {

ButtonLook look_of(ModalButtonStyle s) {
    switch (s) {
        case ModalButtonStyle::Confirm: return secondary_look();
        case ModalButtonStyle::Destructive: return destructive_look();
        case ModalButtonStyle::Neutral: break;
    }
    // Neutral ends up here, and so would a value outside the enum.
    return neutral_look();
}

}  // namespace

// The returned Modal sits on an object of the scene that close() destroys, so do not hold the
// reference past closing.
Modal& Modal::open(eng::Scene& scene, ModalContent content) {
    using style::px;
    // The card is laid out for an upright screen; a wide screen turns its canvas
    // too, so a question asked there keeps the same size on screen.
    const glm::vec2 screen = context().screen;
    // A reference, so the swap also changes content.reference_resolution, which the scaler reads
    // below. On a 1920x1080 screen, 1080x1920 becomes 1920x1080.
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

    // The card fits what it says: the message at its height (a long one
    // scrolls), the buttons side by side, or one under the other when their
    // words need the width.
    const float pad = px(style::grid(3));
    const float gap = px(style::grid(1));
    const float button_h = px(style::kMinTouch + style::grid(1));
    const float title_h = px(style::kTitle * 1.6f);
    // Screen pixels divided by the scale give canvas units, the unit of the sizes below.
    const glm::vec2 canvas_size = screen / scaler.scale_factor(screen);
    const float card_w = std::min(canvas_size.x - 2.0f * px(style::grid(4)), px(520.0f));
    const float inner_w = card_w - 2.0f * pad;
    // At most three buttons are shown; further ones are ignored.
    const int n = static_cast<int>(std::min<std::size_t>(content.buttons.size(), 3));
    // Lays the text out on a Text that belongs to no object. A width of 0 means no wrapping, and
    // dividing by ppu turns pixels back into canvas units.
    auto measure = [&](const std::string& text, float size, bool bold, float width) {
        Text probe;
        probe.text = text;
        probe.font_size = size;
        probe.bold = bold;
        probe.wrap = width > 0.0f;
        const float ppu = scaler.scale_factor(screen);
        gfx::TextRequest r = probe.request(ppu, {width, 0.0f});
        const gfx::TextImage m = context().text ? context().text->measure(r) : gfx::TextImage{};
        return glm::vec2(static_cast<float>(m.width), static_cast<float>(m.height)) / ppu;
    };
    // Side by side each button has an equal share of the row.
    float widest = 0.0f;
    for (int i = 0; i < n; ++i)
        widest = std::max(widest, measure(content.buttons[static_cast<std::size_t>(i)].text, px(style::kLeastReadable),
                                          true, 0.0f).x + 2.0f * px(style::grid(2)));
    // Three buttons in a row 600 wide with gaps of 20 get about 187 each, so a label needing 200
    // stacks them all. A single button does not stack.
    const bool stacked = n > 1 && widest > (inner_w - static_cast<float>(n - 1) * gap) / static_cast<float>(n);
    const float buttons_h = stacked ? static_cast<float>(n) * button_h + static_cast<float>(n - 1) * gap : button_h;
    // What the screen leaves for the message after margins, title and buttons. The terms in
    // brackets mirror card_h below, so change both together.
    const float room = canvas_size.y - 2.0f * px(style::grid(4)) - (pad + title_h + gap + px(style::grid(2)) + buttons_h + pad);
    const float said = content.message.empty() ? 0.0f : measure(content.message, px(style::kBody), false, inner_w).y + gap;
    const float least = std::max(px(style::kBody) * 1.5f, content.body_height);
    // std::clamp needs its upper limit to be no less than its lower, hence the max. With least 80
    // and room 600, a message of 900 gets 600 and scrolls; with room 50 it still gets 80.
    const float message_h = std::clamp(said, least, std::max(room, least));
    modal.body_top = pad + title_h + gap;
    modal.body_height = message_h;
    const float card_h = pad + title_h + gap + message_h + px(style::grid(2)) + buttons_h + pad;
    auto& card_obj = node(scene, "card", &root, RectLayout::centered({card_w, card_h}));
    card(card_obj, style::kCard, true);

    auto& title = label(scene, "title", &card_obj, RectLayout::top_strip(title_h, pad, pad), content.title,
                        px(style::kTitle), style::kInk);
    title.bold = true;
    title.best_fit = true;
    title.min_font_size = px(style::kLeastReadable);
    const RectLayout message_at = RectLayout::top_strip(message_h, pad + title_h + gap, pad);
    eng::GameObject* message_parent = &card_obj;
    RectLayout message_in = message_at;
    if (said > message_h) {
        // Longer than the screen holds: it scrolls in its place.
        auto& view = node(scene, "message_view", &card_obj, message_at);
        // Fully transparent, yet still a raycast target, so drags over the gaps between words can
        // reach the scroll view.
        view.add<Image>().color = glm::vec4(0.0f);
        view.add<RectMask>();
        RectLayout top;
        top.set_fixed({0.5f, 1.0f}, {inner_w, said});
        auto& body = node(scene, "message_body", &view, top);
        view.add<ScrollView>().set_content(*body.get<RectTransform>());
        message_parent = &body;
        message_in = RectLayout::fill();
    }
    auto& message = label(scene, "message", message_parent, message_in, content.message, px(style::kBody),
                          style::kMuted);
    // Shrinking is for a message that must fit its strip; one that scrolls keeps its full size.
    message.best_fit = said <= message_h;
    message.min_font_size = px(style::kLeastReadable);

    auto& row = node(scene, "buttons", &card_obj, RectLayout::bottom_strip(buttons_h, pad, pad - px(4.0f)));
    for (int i = 0; i < n; ++i) {
        ModalButton& b = content.buttons[static_cast<std::size_t>(i)];
        const std::string name = b.name.empty() ? "modal_button_" + std::to_string(i) : b.name;
        ButtonLook look = look_of(b.style);
        look.radius = button_h * 0.5f;
        // A raw pointer is enough, because the button lives below the modal's own object and goes
        // away with it.
        auto* m = &modal;
        // Stacked, the first answer comes first, at the top.
        const RectLayout at = stacked ? RectLayout::top_strip(button_h, static_cast<float>(i) * (button_h + gap))
                                      : RectLayout::column_of(i, n, gap);
        auto& btn = button(scene, name, &row, at, b.text, look, [m, i, fn = std::move(b.on_click)] { m->choose(i, fn); });
        btn.clicks = b.click;
    }
    return modal;
}

void Modal::choose(int index, const std::function<void()>& fn) {
    // Ignores a second answer, such as two buttons pressed in the same frame.
    if (!open_) return;
    // Stored before close(), which passes it to on_closed. The callback runs last, so it finds
    // this dialog closed and may open another.
    chosen_ = index;
    close();
    if (fn) fn();
}

void Modal::close() {
    if (!open_) return;
    // Cleared first, so a listener that calls close() again returns at once and on_closed is not
    // repeated.
    open_ = false;
    // Hidden at once; its objects go at the end of the frame.
    game_object().set_active(false);
    scene().destroy(game_object());
    on_closed.invoke(chosen_);
}

}  // namespace ui
