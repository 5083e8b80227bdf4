/*
 * Breaks styled runs into lines of measured, positioned pieces. The runs are first flattened into
 * characters and grouped into words, spaces and newlines; layout_text then measures those units
 * through TextMeasure and feeds them to a LineBuilder, which keeps the pen position and stacks
 * finished lines downwards. Spaces are held back until the next word shows whether they stay on
 * the line or vanish at a wrap. Units point at styles inside the caller's runs, so the runs must
 * stay alive and unchanged during layout.
 */
#include "engine/gfx/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/gfx/utf8.hpp"

namespace gfx {

namespace {

struct Char {
    char32_t cp;
    const TextStyle* style;
};

enum class UnitKind { Word, Space, Newline };

// Smallest piece layout never splits (unless it is wider than a line).
struct Unit {
    UnitKind kind = UnitKind::Word;
    std::vector<Char> chars;
    int width = 0;
};

// The two prohibitions win over the CJK rule: two ideographs may part, but an ideograph and a
// following U+3002 may not. Two Latin letters give false, which is what keeps a word whole.
bool break_allowed_between(char32_t a, char32_t b) {
    if (utf8::no_break_after(a) || utf8::no_break_before(b)) return false;
    return utf8::is_cjk(a) || utf8::is_cjk(b);
}

std::vector<Unit> split_units(const std::vector<StyledRun>& runs) {
    std::vector<Char> chars;
    // Dropping '\r' makes "\r\n" count as a single line break.
    for (const StyledRun& r : runs)
        for (char32_t cp : utf8::decode(r.text))
            if (cp != U'\r') chars.push_back({cp, &r.style});

    std::vector<Unit> units;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        UnitKind kind = c.cp == U'\n' ? UnitKind::Newline
                        : utf8::is_space(c.cp) ? UnitKind::Space
                                               : UnitKind::Word;
        bool join = false;
        // chars[i - 1] is the last character of units.back(), because characters are appended in
        // order and none is skipped.
        if (!units.empty() && kind == UnitKind::Word && units.back().kind == UnitKind::Word)
            join = !break_allowed_between(chars[i - 1].cp, c.cp);
        if (!units.empty() && kind == UnitKind::Space && units.back().kind == UnitKind::Space)
            join = true;
        // Newlines do not join, so "a\n\nb" yields two Newline units and with them an empty line
        // in between.
        if (!join) units.push_back({kind, {}, 0});
        units.back().chars.push_back(c);
    }
    return units;
}

// Consecutive characters of one style become one piece, measured as a whole
// so kerning inside it is kept.
std::vector<PlacedPiece> pieces_of(const std::vector<Char>& chars, TextMeasure& measure) {
    std::vector<PlacedPiece> out;
    for (const Char& c : chars) {
        // Styles are compared by value, so neighbouring runs that look the same merge into one
        // piece.
        if (out.empty() || !(out.back().style == *c.style)) out.push_back({{}, *c.style, 0, 0});
        utf8::append(out.back().text, c.cp);
    }
    for (PlacedPiece& p : out) p.width = measure.width(p.text, p.style);
    return out;
}

// Collects one line at a time: add() places pieces from left to right, finish() closes the line
// and starts the next below it, and take() ends the work.
class LineBuilder {
public:
    LineBuilder(TextMeasure& m, float spacing, const TextStyle& first_style)
        : measure_(m), spacing_(spacing), last_style_(first_style) {}

    int x() const { return x_; }
    bool empty() const { return current_.pieces.empty(); }

    void add(std::vector<PlacedPiece> pieces) {
        for (PlacedPiece& p : pieces) {
            p.x = x_;
            x_ += p.width;
            last_style_ = p.style;
            current_.pieces.push_back(std::move(p));
        }
        current_.width = x_;
    }

    void finish() {
        // An empty line still takes the height of the text around it.
        int ascent = 0, descent = 0, skip = 0;
        auto include = [&](const TextStyle& s) {
            FontMetrics fm = measure_.metrics(s);
            ascent = std::max(ascent, fm.ascent);
            descent = std::max(descent, fm.descent);
            skip = std::max(skip, fm.line_skip);
        };
        if (current_.pieces.empty()) include(last_style_);
        for (const PlacedPiece& p : current_.pieces) include(p.style);
        // A font's line skip may be smaller than its glyph extent. With ascent 30, descent 10 and
        // skip 36, the skip becomes 40; spacing 0.5 then gives 20, and the check below raises the
        // height to 40 again so that lines don't overlap.
        skip = std::max(skip, ascent + descent);
        current_.top = y_;
        current_.baseline = y_ + ascent;
        current_.height = static_cast<int>(std::lround(static_cast<float>(skip) * spacing_));
        current_.height = std::max(current_.height, ascent + descent);
        y_ += current_.height;
        layout_.width = std::max(layout_.width, current_.width);
        layout_.lines.push_back(std::move(current_));
        // A moved-from line has no dependable contents, so it is reset before the next add().
        current_ = {};
        x_ = 0;
    }

    void note_style(const TextStyle& s) { last_style_ = s; }

    // Moves the result out, so it is called once, after the last finish().
    TextLayout take() {
        layout_.height = y_;
        return std::move(layout_);
    }

private:
    TextMeasure& measure_;
    float spacing_;
    TextStyle last_style_;
    TextLayout layout_;
    LaidOutLine current_;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace

TextLayout layout_text(const std::vector<StyledRun>& runs, int max_width, float line_spacing,
                       TextMeasure& measure) {
    const TextStyle first = runs.empty() ? TextStyle{} : runs.front().style;
    LineBuilder line(measure, line_spacing > 0.0f ? line_spacing : 1.0f, first);
    std::vector<PlacedPiece> pending_space;
    int pending_space_width = 0;
    bool wrapped = false;  // the current line began at a wrap, not at '\n'

    auto place_word = [&](std::vector<PlacedPiece> pieces, int width) {
        // Held spaces count towards the width: at x 60 with 5 of space, a word of 40 reaches 105
        // and wraps at 100. The check for an empty line stops a wide word from leaving a blank
        // line above itself.
        if (max_width > 0 && !line.empty() && line.x() + pending_space_width + width > max_width) {
            line.finish();
            wrapped = true;
            pending_space.clear();
            pending_space_width = 0;
        }
        // Spaces that open the text or follow '\n' are placed as an indent; those at a wrap were
        // cleared just above.
        if (!(wrapped && line.empty())) line.add(std::move(pending_space));
        pending_space.clear();
        pending_space_width = 0;
        line.add(std::move(pieces));
    };

    for (Unit& u : split_units(runs)) {
        if (u.kind == UnitKind::Newline) {
            // If the line is empty, the style of the '\n' itself sets its height.
            line.note_style(*u.chars.front().style);
            line.finish();
            wrapped = false;
            pending_space.clear();
            pending_space_width = 0;
            continue;
        }
        auto pieces = pieces_of(u.chars, measure);
        int width = 0;
        for (const PlacedPiece& p : pieces) width += p.width;
        if (u.kind == UnitKind::Space) {
            for (PlacedPiece& p : pieces) pending_space.push_back(std::move(p));
            pending_space_width += width;
            continue;
        }
        if (max_width > 0 && width > max_width) {
            // Too long for any line: cut between characters.
            std::vector<Char> chunk;
            // Grows a chunk until one more character would overflow. The whole trial is measured
            // again because kerning keeps widths from simply adding up. With a limit of 100 and
            // letters 30 wide, chunks hold three letters, since a fourth makes 120.
            for (const Char& c : u.chars) {
                std::vector<Char> trial = chunk;
                trial.push_back(c);
                int w = 0;
                for (const PlacedPiece& p : pieces_of(trial, measure)) w += p.width;
                // A chunk keeps at least one character even if that one is wider than the line;
                // otherwise empty chunks would be placed.
                if (!chunk.empty() && w > max_width) {
                    auto part = pieces_of(chunk, measure);
                    int pw = 0;
                    for (const PlacedPiece& p : part) pw += p.width;
                    place_word(std::move(part), pw);
                    chunk.clear();
                }
                chunk.push_back(c);
            }
            // The remainder goes on the line without closing it, so the next word can follow.
            auto part = pieces_of(chunk, measure);
            int pw = 0;
            for (const PlacedPiece& p : part) pw += p.width;
            place_word(std::move(part), pw);
            continue;
        }
        place_word(std::move(pieces), width);
    }
    // Trailing spaces take no room; the last line always counts.
    line.finish();
    return line.take();
}

}  // namespace gfx
