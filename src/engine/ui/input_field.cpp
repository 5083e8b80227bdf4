/*
 * Turns pointer presses and the platform's edit events into changes of a TextEdit, then redraws
 * the field's child objects from the result. One static pointer names the field that has the
 * keyboard, so focusing a field first ends editing in the previous one. While focused, update()
 * takes the frame's commits, compositions and keys, and after that looks for a press elsewhere.
 * refresh() rebuilds the visuals from the text, caret, composition and clock, so it can be called
 * after any change and runs again in late_update(). The builder at the end creates the children
 * that refresh() drives.
 */
#include "engine/ui/input_field.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/json_writer.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui_context.hpp"
#include "engine/ui/builders.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/component_ref.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/raycast.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/style.hpp"
#include "platform/platform.hpp"

namespace ui {

// Null while no field is being edited. deactivate() and on_destroy() clear it, so it does not
// outlive the field it points to.
InputField* InputField::focused_ = nullptr;

namespace {

// Compares without regard to case, so "a" and "A" are one shortcut. The unsigned char casts matter
// because tolower is undefined for negative values, which bytes above 127 can be in a signed char.
bool is_key(std::string_view name, std::string_view want) {
    return name.size() == want.size() && std::equal(name.begin(), name.end(), want.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The lock ends on return, so the pointer does not keep the component alive: use it at once and do
// not store it.
template <class T>
T* live(const std::weak_ptr<T>& w) {
    auto p = w.lock();
    return p ? p.get() : nullptr;
}

}  // namespace

void InputField::dump(eng::JsonWriter& w) const {
    w.key("text").value(edit.text());
    w.key("focused").value(is_focused());
    w.key("interactable").value(is_interactable());
}

void InputField::awake() { refresh(); }

void InputField::set_text(const std::string& utf8) {
    // A copy, because edit may turn down part of the input: listeners run when the stored text
    // really differs, not whenever a set is attempted.
    const std::string before = edit.text();
    edit.set_text(utf8);
    if (edit.text() != before) changed();
    refresh();
}

void InputField::set_text_without_notify(const std::string& utf8) {
    edit.set_text(utf8);
    refresh();
}

void InputField::set_digits_only(std::size_t max_digits) {
    edit.digits_only = true;
    edit.char_limit = max_digits;
    // Sets the current text again once the new rules are in place, and tells listeners if that
    // altered it.
    set_text(edit.text());
}

std::string InputField::display_text() const {
    if (composition_.empty()) return edit.text();
    std::string s = edit.text();
    // The caret is a byte offset into the text: with "abcd", caret 2 and composition "xy", the
    // view shows "abxycd" while edit still holds "abcd".
    s.insert(edit.caret(), composition_);
    return s;
}

void InputField::changed() {
    // Restarting the blink keeps the caret lit just after a change. Unscaled time keeps it
    // blinking when game time is slowed or paused.
    blink_start_ = eng::time().unscaled_time;
    on_value_changed.invoke(edit.text());
}

void InputField::activate() {
    if (is_focused() || !is_interactable()) return;
    // Must come before focused_ is reassigned: deactivate() does nothing for a field that is no
    // longer the focused one, so its on_end_edit would be lost.
    if (focused_) focused_->deactivate();
    focused_ = this;
    composition_.clear();
    blink_start_ = eng::time().unscaled_time;
    if (context().input) {
        // Placed before input starts, so the IME already knows where the field is when it opens.
        place_ime_rect();
        plat::Input::start_text_input();
    }
    // Runs before refresh(), so a selection made by a listener is drawn straight away.
    on_focus.invoke();
    refresh();
}

void InputField::focus_at(const PointerEvent& e) {
    // The caret goes first because activate() runs on_focus; set afterwards, it would undo a
    // selection made by a listener.
    edit.set_caret(caret_at(e.position, e.screen_size));
    activate();
}

void InputField::deactivate() {
    if (!is_focused()) return;
    // Cleared before the refresh and the signal, so the field draws as idle and an on_end_edit
    // listener may activate a field again.
    focused_ = nullptr;
    // An unfinished composition is dropped, as the IME drops it when input stops.
    composition_.clear();
    // Setting the caret to its own position without extending drops the selection.
    edit.set_caret(edit.caret());
    if (context().input) plat::Input::stop_text_input();
    refresh();
    on_end_edit.invoke(edit.text());
}

void InputField::on_disable() {
    // Ends editing before the base class handles the disable, so a field hidden while in use still
    // reports on_end_edit.
    deactivate();
    Selectable::on_disable();
}

void InputField::on_destroy() {
    if (focused_ == this) focused_ = nullptr;
}

bool InputField::handles_more(PointerEventKind kind) const {
    // Clicks are wanted even when idle, since that is how a finger focuses the field.
    if (kind == PointerEventKind::Click) return true;
    // Only a focused field takes drags (to select), so an idle one inside a
    // scroll view lets the list scroll.
    const bool drag = kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
                      kind == PointerEventKind::EndDrag;
    return drag && is_focused();
}

void InputField::on_control_event(PointerEventKind kind, const PointerEvent& e) {
    if (!is_interactable()) return;
    switch (kind) {
        case PointerEventKind::Press:
            // Lets update() tell a press on this field from one elsewhere. It works when the press
            // is delivered before update() in the same frame.
            pressed_frame_ = eng::time().frame;
            // During a composition the caret stays put, because the composed text is shown at that
            // position.
            if (is_focused() && composition_.empty()) {
                edit.set_caret(caret_at(e.position, e.screen_size));
                blink_start_ = eng::time().unscaled_time;
            } else if (!is_focused() && e.pointer_id == kMousePointer) {
                // A mouse focuses at once; a finger waits for its tap, so a
                // drag that starts here can still scroll what holds the field.
                focus_at(e);
            }
            break;
        case PointerEventKind::Click:
            if (!is_focused()) focus_at(e);
            break;
        case PointerEventKind::Drag:
            // The true extends the selection from the anchor left by the press, instead of moving
            // the caret alone.
            if (is_focused() && composition_.empty()) edit.set_caret(caret_at(e.position, e.screen_size), true);
            break;
        default: break;
    }
    refresh();
}

void InputField::update() {
    Selectable::update();
    if (!is_focused() || !context().input) return;
    // What arrived this frame is taken first: an IME commits its composition
    // when the user taps away, in the same frame as the tap.
    take_input();
    // Return, Escape or a listener may have ended editing while the input was taken.
    if (!is_focused()) return;
    const plat::Input& in = *context().input;
    // A press that went anywhere but here finishes editing.
    bool pressed = in.mouse_down(plat::MouseButton::Left);
    for (const plat::Touch& t : in.touches()) pressed = pressed || t.phase == plat::TouchPhase::Began;
    if (pressed && pressed_frame_ != eng::time().frame) deactivate();
}

void InputField::take_input() {
    const plat::Input& in = *context().input;
    // Compared once after the loop, so several commits in one frame cause a single
    // on_value_changed.
    const std::string before = edit.text();
    // In arrival order: a key pressed between two commits acts between them.
    for (const plat::EditEvent& ev : in.edit_events()) {
        // Events left after a key that ended editing are dropped, not typed into a field without
        // focus.
        if (!is_focused()) break;
        switch (ev.kind) {
            case plat::EditEvent::Kind::Commit:
                composition_.clear();
                edit.insert(ev.text);
                break;
            case plat::EditEvent::Kind::Compose:
                // Composing over a selection replaces it, as the committed text will.
                if (!ev.text.empty() && composition_.empty() && edit.has_selection()) edit.cut_selection();
                // An empty text here means the composition was cancelled, and the field goes back
                // to the committed text.
                composition_ = ev.text;
                break;
            case plat::EditEvent::Kind::Key:
                // While the IME composes, keys are its own.
                if (composition_.empty()) handle_key(ev.key.name, ev.key.ctrl || ev.key.gui, ev.key.shift);
                break;
        }
    }
    if (edit.text() != before) changed();
    if (is_focused()) {
        // Repeated on each focused update, so the IME follows a field that moves or a screen that
        // changes size.
        place_ime_rect();
        refresh();
    }
}

void InputField::handle_key(const std::string& name, bool command, bool shift) {
    const std::string before = edit.text();
    const std::size_t caret = edit.caret(), anchor = edit.anchor();
    // With Ctrl or Cmd held, A, C, X and V act and other keys do nothing, Backspace and the arrows
    // included. Without it, Up and Down go to the start and end, as there is one line.
    if (command) {
        if (is_key(name, "A")) edit.select_all();
        else if (is_key(name, "C")) copy();
        else if (is_key(name, "X")) {
            // Copies first, since the cut removes the selection that copy() reads.
            copy();
            edit.cut_selection();
        } else if (is_key(name, "V")) paste();
    } else if (is_key(name, "Backspace")) edit.backspace();
    else if (is_key(name, "Delete")) edit.delete_forward();
    else if (is_key(name, "Left")) edit.move_left(shift);
    else if (is_key(name, "Right")) edit.move_right(shift);
    else if (is_key(name, "Home") || is_key(name, "Up")) edit.move_home(shift);
    else if (is_key(name, "End") || is_key(name, "Down")) edit.move_end(shift);
    else if (is_key(name, "Return") || is_key(name, "Keypad Enter") || is_key(name, "Escape")) {
        deactivate();
        return;
    }
    // Caret and anchor are compared too, so moving or selecting also keeps the caret lit, while a
    // key without effect leaves the blink alone.
    if (edit.text() != before || edit.caret() != caret || edit.anchor() != anchor)
        blink_start_ = eng::time().unscaled_time;
}

void InputField::copy() const {
    // With nothing selected the clipboard keeps what it had.
    if (!edit.has_selection() || !context().clipboard) return;
    context().clipboard->set_text(edit.selected_text());
}

void InputField::paste() {
    if (!context().clipboard) return;
    auto& clip = *context().clipboard;
    if (clip.has_text()) edit.insert(clip.text());
}

// Measures at the canvas's own pixel scale, so caret and selection line up with the drawn glyphs.
// Gives 0 for an empty string, or when there is no text view or rasterizer.
float InputField::width_of(std::string_view s) const {
    Text* t = live(text_view);
    if (!t || s.empty() || !context().text) return 0.0f;
    Canvas* c = root_canvas_of(t->game_object());
    const float ppu = c ? c->text_pixels_per_unit(context().screen) : 1.0f;
    return t->line_width(*context().text, ppu, s);
}

std::size_t InputField::caret_at(glm::vec2 p, glm::vec2 screen) const {
    Text* t = live(text_view);
    if (!t) return edit.text().size();
    auto local = screen_to_local(t->game_object(), p, screen);
    auto e = element_of(t->game_object(), screen);
    if (!local || !e) return edit.text().size();
    // The text's rect is already shifted left by scroll_, so the distance from its left edge needs
    // no scroll correction.
    const float x = local->x - e->rect.min.x;
    // The boundary nearest the pointer.
    const std::string& s = edit.text();
    // Measures whole prefixes, one per code point boundary. With prefix widths 0, 10 and 30 and x
    // at 18, the distances are 18, 8 and 12, so the caret lands after the first character. A tie
    // goes to the earlier boundary.
    std::size_t best = 0;
    float best_d = std::abs(x);
    for (std::size_t b = TextEdit::next_boundary(s, 0); b <= s.size() && b > 0;) {
        const float d = std::abs(x - width_of(std::string_view(s).substr(0, b)));
        if (d < best_d) {
            best_d = d;
            best = b;
        }
        if (b == s.size()) break;
        b = TextEdit::next_boundary(s, b);
    }
    return best;
}

void InputField::place_ime_rect() const {
    const UiContext& ctx = context();
    if (!ctx.window) return;
    Canvas* c = root_canvas_of(game_object());
    auto e = element_of(game_object(), ctx.screen);
    // Leaves the rect alone unless the canvas is an overlay, as the conversion below goes straight
    // from canvas to screen.
    if (!c || !e || !c->is_overlay()) return;
    const glm::mat4 to_screen = c->canvas_to_space(ctx.screen);
    const Rect b = e->canvas_bounds();
    const glm::vec2 lo = glm::vec2(to_screen * glm::vec4(b.min, 0.0f, 1.0f));
    const glm::vec2 hi = glm::vec2(to_screen * glm::vec4(b.max(), 0.0f, 1.0f));
    // Screen points (bottom-left) to window units (top-left).
    const glm::vec2 scale = ctx.window->pixel_scale();
    // The upper edge becomes the top: with a screen 1000 high, hi.y 300 and a pixel scale of 2,
    // the top is (1000 - 300) / 2 = 350.
    const glm::vec2 top_left = glm::vec2(lo.x, ctx.screen.y - hi.y) / scale;
    const glm::vec2 size = (hi - lo) / scale;
    plat::Input::set_text_input_rect({static_cast<int>(top_left.x), static_cast<int>(top_left.y),
                                      static_cast<int>(size.x), static_cast<int>(size.y)});
}

// Needed even without input: the blink depends on time, and other components may have resized the
// field during update().
void InputField::late_update() { refresh(); }

void InputField::refresh() {
    Text* t = live(text_view);
    // Without a text view there is nothing to draw into, so a field whose children are not set yet
    // is left as it is.
    if (!t) return;
    t->rich_text = false;  // what was typed shows as typed
    t->text = display_text();
    const bool empty = t->text.empty();
    if (Text* ph = live(placeholder)) ph->set_enabled(empty);
    // Resting: the whole of it, from its start, over as many lines as it needs.
    const bool resting = idle_min_size > 0.0f && !is_focused();
    t->wrap = resting;
    t->best_fit = resting;
    t->min_font_size = resting ? idle_min_size : t->font_size;
    if (resting) {
        scroll_ = 0.0f;
        // Assigns just the layout part of the RectTransform, undoing the left-anchored, scrolled
        // placement used below.
        if (auto* trt = t->game_object().get<RectTransform>())
            static_cast<RectLayout&>(*trt) = RectLayout::fill();
        for (auto* w : {&selection, &underline, &caret})
            if (Image* img = live(*w)) img->set_enabled(false);
        return;
    }

    auto* area = t->game_object().parent();
    const glm::vec2 screen = context().input ? context().screen : glm::vec2(0.0f);
    auto area_e = area ? element_of(*area, screen) : std::nullopt;
    const float view_w = area_e ? area_e->rect.size.x : 0.0f;

    const std::string& s = edit.text();
    const std::size_t at = edit.caret();
    // The caret sits after the composition while there is one.
    const float caret_x = width_of(std::string_view(t->text).substr(0, at + composition_.size()));
    // Keep the caret in view: shift the text left when it runs past the right edge.
    const float full = width_of(t->text);
    // With a view 200 wide, a caret 3 wide and caret_x 250, scroll_ becomes 53 and the caret ends
    // exactly at the right edge.
    if (caret_x - scroll_ > view_w - caret_width) scroll_ = caret_x - view_w + caret_width;
    if (caret_x - scroll_ < 0.0f) scroll_ = caret_x;
    // After deletions this takes back scroll that is no longer needed: a text of 150 in a view of
    // 200 gives an upper limit of 0.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, full + caret_width - view_w));

    auto* trt = t->game_object().get<RectTransform>();
    if (trt) {
        trt->anchor_min = {0.0f, 0.0f};
        trt->anchor_max = {0.0f, 1.0f};
        trt->pivot = {0.0f, 0.5f};
        trt->size_delta.x = std::max(view_w, full + caret_width);
        trt->size_delta.y = 0.0f;
        trt->anchored_position = {-scroll_, 0.0f};
    }
    // Spans along the text, in the text area's own x from its left edge.
    auto span = [&](const std::weak_ptr<Image>& w, bool show, float x0, float x1, float height, float y) {
        Image* img = live(w);
        if (!img) return;
        img->set_enabled(show);
        // A hidden strip keeps its old rect, which is set again when it next shows.
        if (!show) return;
        if (auto* r = img->game_object().get<RectTransform>()) {
            r->anchor_min = {0.0f, 0.5f};
            r->anchor_max = {0.0f, 0.5f};
            r->pivot = {0.0f, 0.5f};
            r->size_delta = {std::max(x1 - x0, 0.0f), height};
            r->anchored_position = {x0 - scroll_, y};
        }
    };
    const float line_h = t->font_size * 1.2f;
    const bool focused = is_focused();
    span(selection, focused && edit.has_selection() && composition_.empty(),
         width_of(std::string_view(s).substr(0, edit.selection_start())),
         width_of(std::string_view(s).substr(0, edit.selection_end())), line_h, 0.0f);
    const float comp_x0 = width_of(std::string_view(s).substr(0, at));
    span(underline, focused && !composition_.empty(), comp_x0, caret_x, 2.0f, -line_h * 0.5f);
    const double since = eng::time().unscaled_time - blink_start_;
    // At a rate of 0.53 the caret is lit for 0.53 s, then dark until 1.06 s. A rate of 0 or less
    // keeps it lit and skips the fmod by zero.
    const bool blink_on = caret_blink_rate <= 0.0f ||
                          std::fmod(since, 2.0 * caret_blink_rate) < static_cast<double>(caret_blink_rate);
    span(caret, focused && !edit.has_selection() && blink_on, caret_x, caret_x + caret_width, line_h, 0.0f);
}

InputField& input_field(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
                        const std::string& placeholder_text, float text_size) {
    auto& g = node(s, name, parent, layout);
    auto& bg = card(g, style::kCard, false, style::px(12.0f));
    auto& field = g.add<InputField>();
    field.set_target_graphic(bg);
    const float pad = style::px(style::grid(2));
    auto& area = node(s, "TextArea", &g, RectLayout::fill({pad, 0.0f, pad, 0.0f}));
    // Clips the text to the area, since refresh() makes the text object wider than its parent and
    // slides it.
    area.add<RectMask>();
    auto strip = [&](const char* n, glm::vec4 color) -> Image& {
        auto& img = node(s, n, &area, RectLayout::centered({0.0f, 0.0f})).add<Image>();
        img.color = color;
        // The strips lie over the field, so they must let pointer events through to it.
        img.raycast_target = false;
        img.set_enabled(false);
        return img;
    };
    // Creation order is draw order: the selection and underline come before the text and lie
    // behind it, and the caret is created last to lie on top.
    field.selection = weak_of(strip("Selection", style::kSelection));
    field.underline = weak_of(strip("Underline", style::kInk));
    auto& ph = label(s, "Placeholder", &area, RectLayout::fill(), placeholder_text, text_size, style::kMuted,
                     TextAnchor::MiddleLeft);
    ph.rich_text = false;
    ph.wrap = false;
    ph.best_fit = true;
    ph.min_font_size = style::px(style::kLeastReadable);
    field.placeholder = weak_of(ph);
    auto& tv = label(s, "Text", &area, RectLayout::fill(), "", text_size, style::kInk, TextAnchor::MiddleLeft);
    tv.rich_text = false;
    tv.wrap = false;
    field.text_view = weak_of(tv);
    field.caret = weak_of(strip("Caret", style::kInk));
    return field;
}

}  // namespace ui
