#pragma once
// The editable text of an input field, without any drawing: UTF-8 text, a
// caret and a selection (byte offsets, always on code point boundaries), and
// the rules for what may be entered. Whatever comes in, typed or pasted, goes
// through the same filter: forbidden code points and (on one line) line breaks
// are dropped, digits-only keeps ASCII digits (full-width digits become ASCII),
// and text past the limit (in code points) is cut off.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace ui {

class TextEdit {
public:
    // 0: no limit. In digits-only mode this is the most digits.
    std::size_t char_limit = 0;
    bool digits_only = false;
    bool single_line = true;
    std::unordered_set<char32_t> forbidden;

    const std::string& text() const { return text_; }
    // Replaces everything (filtered and cut like typing); caret at the end.
    void set_text(std::string_view utf8);

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    bool has_selection() const { return caret_ != anchor_; }
    std::size_t selection_start() const { return caret_ < anchor_ ? caret_ : anchor_; }
    std::size_t selection_end() const { return caret_ < anchor_ ? anchor_ : caret_; }
    std::string selected_text() const;
    // Caret (and anchor unless extending) to a byte offset, moved back to a boundary.
    void set_caret(std::size_t byte, bool extend = false);
    void select_all();

    // Each returns whether the text changed.
    // Replaces the selection with what the filter lets through.
    bool insert(std::string_view utf8);
    bool backspace();      // the selection, or the code point before the caret
    bool delete_forward(); // the selection, or the code point after the caret
    bool cut_selection();  // removes the selection (copy it first)

    void move_left(bool extend);
    void move_right(bool extend);
    void move_home(bool extend);
    void move_end(bool extend);

    // What the filter would keep of `utf8`, before the limit.
    std::string filtered(std::string_view utf8) const;
    std::size_t length() const;  // in code points

    static std::size_t count_code_points(std::string_view utf8);
    // Offset of the code point boundary before / after `byte`.
    static std::size_t prev_boundary(std::string_view utf8, std::size_t byte);
    static std::size_t next_boundary(std::string_view utf8, std::size_t byte);

private:
    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;

    void erase(std::size_t from, std::size_t to);
};

}  // namespace ui
