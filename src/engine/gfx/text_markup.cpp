/*
 * Turns tagged text into runs of one style by keeping a stack of styles whose top applies to the
 * next character. parse_markup copies bytes into a pending buffer and, at a tag that read_tag
 * recognises, flushes the buffer before changing the stack. strip_markup runs the same parser and
 * joins the texts, so both agree on what counts as a tag.
 */
#include "engine/gfx/text_markup.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace gfx {

namespace {

enum class TagKind { Size, Color, Bold };

// The value is a view into the parsed text and holds no copy.
struct Tag {
    TagKind kind;
    bool closing;
    std::string_view value;
};

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The casts to unsigned char are needed because tolower is undefined for negative values, which
// bytes of UTF-8 text can be.
bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// `body` is what lies between '<' and '>'.
std::optional<Tag> read_tag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::string_view name = body, value;
    if (auto eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = unquote(body.substr(eq + 1));
    }
    std::optional<TagKind> kind;
    if (iequals(name, "size")) kind = TagKind::Size;
    else if (iequals(name, "color") || iequals(name, "colour")) kind = TagKind::Color;
    else if (iequals(name, "b")) kind = TagKind::Bold;
    if (!kind) return std::nullopt;
    const bool wants_value = !closing && *kind != TagKind::Bold;
    // True when a needed value is missing or an unneeded one is given, so "<size>", "<b=1>" and
    // "</size=20>" are rejected and stay in the text.
    if (wants_value == value.empty()) return std::nullopt;
    return Tag{*kind, closing, value};
}

// With base 32, "150%" gives 48 and "1%" is raised from 0 to 1. Zero, negative numbers and
// trailing characters such as "12px" give nullopt.
std::optional<int> parse_size(std::string_view v, int base) {
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || p != v.data() + v.size() || n <= 0) return std::nullopt;
    return percent ? std::max(1, base * n / 100) : n;
}

}  // namespace

std::vector<StyledRun> parse_markup(std::string_view text, const TextStyle& base) {
    std::vector<StyledRun> runs;
    // The base style at index 0 is not popped. stack stays one longer than opened, and opened[k]
    // is the tag that pushed stack[k + 1].
    std::vector<TextStyle> stack{base};
    // Which kind of tag opened each stack entry, so a closing tag pops the latest of its kind.
    std::vector<TagKind> opened;
    std::string pending;

    // Must run before the stack changes, since pending text belongs to the current top. Equal
    // neighbours merge, so "a<b></b>c" yields a single run.
    auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().style == stack.back())
            runs.back().text += pending;
        else
            runs.push_back({pending, stack.back()});
        pending.clear();
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            std::optional<Tag> tag;
            if (close != std::string_view::npos) tag = read_tag(text.substr(i + 1, close - i - 1));
            bool handled = false;
            if (tag && !tag->closing) {
                TextStyle s = stack.back();
                bool ok = true;
                if (tag->kind == TagKind::Size) {
                    // Percentages refer to the base size, not the enclosing tag, so nested ones
                    // don't multiply.
                    auto px = parse_size(tag->value, base.size_px);
                    ok = px.has_value();
                    if (ok) s.size_px = *px;
                } else if (tag->kind == TagKind::Color) {
                    auto c = parse_color(tag->value);
                    ok = c.has_value();
                    if (ok) s.color = *c;
                } else {
                    s.bold = true;
                }
                if (ok) {
                    flush();
                    stack.push_back(s);
                    opened.push_back(tag->kind);
                    handled = true;
                }
            } else if (tag && tag->closing) {
                auto it = std::find(opened.rbegin(), opened.rend(), tag->kind);
                if (it != opened.rend()) {
                    flush();
                    // Drop that entry. It is the latest of its kind, so every
                    // style opened inside it takes this kind's value from below.
                    std::size_t idx = static_cast<std::size_t>(opened.rend() - it) - 1;
                    // For "<b><size=20><color=red></size>", idx is 1: stack[1] is the bold style
                    // below, stack[3] takes back its size, and stack[2] goes away together with
                    // opened[1]. Bold and red remain in force.
                    const TextStyle below = stack[idx];
                    for (std::size_t k = idx + 2; k < stack.size(); ++k) {
                        if (tag->kind == TagKind::Size) stack[k].size_px = below.size_px;
                        if (tag->kind == TagKind::Color) stack[k].color = below.color;
                        if (tag->kind == TagKind::Bold) stack[k].bold = below.bold;
                    }
                    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(idx) + 1);
                    opened.erase(opened.begin() + static_cast<std::ptrdiff_t>(idx));
                    handled = true;
                }
            }
            if (handled) {
                i = close + 1;
                continue;
            }
        }
        // Copies just this one byte, even when it is a '<' that starts no tag. In "a < b <b>c" the
        // first '<' becomes text and the scan still reaches the real tag.
        pending.push_back(text[i]);
        ++i;
    }
    // Tags left open simply last to the end of the text.
    flush();
    return runs;
}

std::string strip_markup(std::string_view text) {
    std::string out;
    for (const StyledRun& r : parse_markup(text, TextStyle{})) out += r.text;
    return out;
}

}  // namespace gfx
