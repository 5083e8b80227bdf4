/*
 * Edits a UTF-8 string through a caret and an anchor, whose gap is the selection. Entered text
 * goes through insert, which filters it, cuts it to the limit and replaces the selection. Removals
 * end in erase, and caret moves other than select_all end in set_caret. Offsets are in bytes while
 * the limit counts code points, so the boundary helpers keep edits from splitting a character.
 */
#include "engine/ui/text_edit.hpp"

#include <algorithm>

#include "engine/gfx/utf8.hpp"

namespace ui {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t TextEdit::count_code_points(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !continuation(static_cast<unsigned char>(c)); }));
}

// Steps back over continuation bytes to a lead byte: in "aé" (bytes 61 C3 A9), offset 3 gives 1,
// and 1 gives 0.
std::size_t TextEdit::prev_boundary(std::string_view s, std::size_t byte) {
    byte = std::min(byte, s.size());
    if (byte == 0) return 0;
    --byte;
    while (byte > 0 && continuation(static_cast<unsigned char>(s[byte]))) --byte;
    return byte;
}

std::size_t TextEdit::next_boundary(std::string_view s, std::size_t byte) {
    if (byte >= s.size()) return s.size();
    ++byte;
    while (byte < s.size() && continuation(static_cast<unsigned char>(s[byte]))) ++byte;
    return byte;
}

std::size_t TextEdit::length() const { return count_code_points(text_); }

std::string TextEdit::filtered(std::string_view utf8) const {
    std::string out;
    for (char32_t cp : gfx::utf8::decode(utf8)) {
        if (forbidden.count(cp)) continue;
        if (single_line && (cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029)) continue;
        if (digits_only) {
            // U+FF15 becomes '5', which then passes the ASCII test below.
            if (cp >= 0xFF10 && cp <= 0xFF19) cp = U'0' + (cp - 0xFF10);  // full-width digits from IMEs
            if (cp < U'0' || cp > U'9') continue;
        }
        gfx::utf8::append(out, cp);
    }
    return out;
}

void TextEdit::set_text(std::string_view utf8) {
    text_.clear();
    // Both offsets must be reset before insert, which uses them to find the selection in the now
    // empty text.
    caret_ = anchor_ = 0;
    insert(utf8);
}

std::string TextEdit::selected_text() const {
    return text_.substr(selection_start(), selection_end() - selection_start());
}

void TextEdit::set_caret(std::size_t byte, bool extend) {
    // The end of the text is a valid boundary and is left as it is; an offset inside a character
    // moves back to its first byte.
    byte = std::min(byte, text_.size());
    while (byte > 0 && byte < text_.size() && continuation(static_cast<unsigned char>(text_[byte]))) --byte;
    caret_ = byte;
    if (!extend) anchor_ = byte;
}

void TextEdit::select_all() {
    anchor_ = 0;
    caret_ = text_.size();
}

// Needs from <= to, both on code point boundaries; afterwards nothing is selected.
void TextEdit::erase(std::size_t from, std::size_t to) {
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

bool TextEdit::insert(std::string_view utf8) {
    std::string add = filtered(utf8);
    const bool had_selection = has_selection();
    if (char_limit > 0) {
        // Selected text is about to go, so it frees room: with a limit of 5 and 2 of 5 characters
        // selected, 3 are kept and 2 may be added.
        const std::size_t kept = length() - count_code_points(selected_text());
        // The text may already exceed a limit lowered later; the unsigned subtraction would then
        // wrap to a huge room.
        const std::size_t room = kept >= char_limit ? 0 : char_limit - kept;
        // Cut after `room` code points.
        std::size_t end = 0;
        for (std::size_t n = 0; n < room && end < add.size(); ++n) end = next_boundary(add, end);
        add.resize(std::min(end, add.size()));
    }
    // Typing over a selection replaces it even when nothing may be added.
    if (add.empty() && !had_selection) return false;
    // Taken before caret_ and anchor_ change, since the start is derived from them.
    const std::size_t at = selection_start();
    text_.replace(at, selection_end() - at, add);
    caret_ = anchor_ = at + add.size();
    return true;
}

bool TextEdit::backspace() {
    if (has_selection()) return cut_selection();
    if (caret_ == 0) return false;
    erase(prev_boundary(text_, caret_), caret_);
    return true;
}

bool TextEdit::delete_forward() {
    if (has_selection()) return cut_selection();
    if (caret_ >= text_.size()) return false;
    erase(caret_, next_boundary(text_, caret_));
    return true;
}

bool TextEdit::cut_selection() {
    if (!has_selection()) return false;
    erase(selection_start(), selection_end());
    return true;
}

void TextEdit::move_left(bool extend) {
    // Without shift a selection collapses to its start.
    if (has_selection() && !extend) return set_caret(selection_start());
    set_caret(prev_boundary(text_, caret_), extend);
}

void TextEdit::move_right(bool extend) {
    // A selection collapses to its end without moving one character further.
    if (has_selection() && !extend) return set_caret(selection_end());
    set_caret(next_boundary(text_, caret_), extend);
}

void TextEdit::move_home(bool extend) { set_caret(0, extend); }
void TextEdit::move_end(bool extend) { set_caret(text_.size(), extend); }

}  // namespace ui
