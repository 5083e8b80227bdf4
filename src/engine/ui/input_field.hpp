#pragma once
// One-line text entry on SDL text input. A tap (or a mouse press, which a
// slip on the way up does not undo) focuses the field: SDL text
// input starts (the soft keyboard or IME opens beside the field) and the
// field takes committed text (SDL_TEXTINPUT) and the IME's composition
// (SDL_TEXTEDITING), which shows underlined at the caret and is not part of
// the text until committed. Keys: Backspace / Delete (a code point at a
// time), Left / Right / Home / End (Shift selects), Ctrl or Cmd + A / C / X / V
// with the platform clipboard, Return or Escape to finish. A press elsewhere
// finishes too. What may be entered follows `edit` (limit, digits only,
// forbidden code points); the text shows literally, never as markup.
//
// Keyboard and clipboard come from the runtime's platform; the visuals are
// the child objects set below (ui::input_field builds them).
#include <memory>
#include <string>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/signal.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_edit.hpp"

namespace ui {

class InputField : public Selectable {
public:
    TextEdit edit;
    Signal<const std::string&> on_value_changed;
    // When editing finishes (Return, Escape, a press elsewhere, deactivate()).
    Signal<const std::string&> on_end_edit;
    // When the field takes the keyboard, after the caret is placed (a listener
    // may select what typing should replace).
    Signal<> on_focus;
    float caret_blink_rate = 0.53f;  // seconds on, then off
    float caret_width = 3.0f;
    // While not being typed into, the whole text shows from its start, wrapped
    // onto more lines and shrunk as far as `idle_min_size` (0: one line that
    // keeps the caret in view, as while typing).
    float idle_min_size = 0.0f;

    std::weak_ptr<Text> text_view;     // shows the text (and the composition)
    std::weak_ptr<Text> placeholder;   // shown while there is neither
    std::weak_ptr<Image> caret;
    std::weak_ptr<Image> selection;    // behind the selected text
    std::weak_ptr<Image> underline;    // under the composition

    std::string_view kind() const override { return "InputField"; }
    void dump(eng::JsonWriter& w) const override;
    void awake() override;
    void update() override;
    void late_update() override;
    void on_disable() override;
    void on_destroy() override;

    const std::string& text() const { return edit.text(); }
    // Listeners run when the text changes.
    void set_text(const std::string& utf8);
    void set_text_without_notify(const std::string& utf8);
    const std::string& composition() const { return composition_; }
    // What the text view shows: the text with the composition at the caret.
    std::string display_text() const;

    bool is_focused() const { return focused_ == this; }
    void activate();
    void deactivate();
    static InputField* focused() { return focused_; }

    // Digits only, at most max_digits of them (0: any number).
    void set_digits_only(std::size_t max_digits = 0);

protected:
    bool handles_more(PointerEventKind kind) const override;
    void on_control_event(PointerEventKind kind, const PointerEvent& e) override;

private:
    static InputField* focused_;
    std::string composition_;
    long pressed_frame_ = -1;
    double blink_start_ = 0.0;
    float scroll_ = 0.0f;  // how far the text is shifted left to keep the caret in view

    void changed();
    void focus_at(const PointerEvent& e);
    void take_input();
    void handle_key(const std::string& name, bool ctrl, bool shift);
    void paste();
    void copy() const;
    std::size_t caret_at(glm::vec2 screen_point, glm::vec2 screen) const;
    float width_of(std::string_view s) const;
    void place_ime_rect() const;
    void refresh();
};

// A field in the kit's style: rounded white box, navy text, grey placeholder.
InputField& input_field(eng::Scene& s, const std::string& name, eng::GameObject* parent, const RectLayout& layout,
                        const std::string& placeholder_text, float text_size = 56.0f);

}  // namespace ui
