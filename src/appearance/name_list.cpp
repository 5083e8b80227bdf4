#include "appearance/name_list.hpp"

#include <cstddef>
#include <cstdint>

#include "appearance/ball_names.hpp"
#include "appearance/sz_ball_name.hpp"

namespace plk {

namespace {

// Length of the UTF-8 sequence at s[i], or 0 when it is broken (bad lead,
// short, overlong, surrogate or past U+10FFFF).
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    std::size_t n = 0;
    char32_t cp = 0;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Keeps what a stored name can hold: well-formed UTF-8 without control
// characters (the record's own separators are among them). True when
// something went.
bool keep_storable(std::string_view in, std::string& out) {
    bool lost = false;
    for (std::size_t i = 0; i < in.size();) {
        const std::size_t n = utf8_length(in, i);
        if (n == 0) {
            lost = true;
            ++i;
            continue;
        }
        const auto b = static_cast<unsigned char>(in[i]);
        if (n == 1 && (b < 0x20 || b == 0x7F)) {
            lost = true;
        } else {
            out.append(in.substr(i, n));
        }
        i += n;
    }
    return lost;
}

bool is_space_at(std::string_view s, std::size_t i, std::size_t& len) {
    if (s[i] == ' ') {
        len = 1;
        return true;
    }
    // The ideographic space, which CJK lists often pad with.
    if (s.substr(i, 3) == "\xE3\x80\x80") {
        len = 3;
        return true;
    }
    return false;
}

std::string_view trimmed(std::string_view s) {
    std::size_t len = 0;
    while (!s.empty() && is_space_at(s, 0, len)) s.remove_prefix(len);
    while (!s.empty()) {
        if (s.back() == ' ') {
            s.remove_suffix(1);
        } else if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") {
            s.remove_suffix(3);
        } else {
            break;
        }
    }
    return s;
}

// The first column of one line: up to the first tab, or failing that the
// first comma; a column that opens with a quote runs to its closing quote.
std::string first_column(std::string_view line) {
    const std::string_view lead = trimmed(line);
    if (!lead.empty() && lead.front() == '"') {
        std::string out;
        for (std::size_t i = 1; i < lead.size(); ++i) {
            if (lead[i] != '"') {
                out += lead[i];
            } else if (i + 1 < lead.size() && lead[i + 1] == '"') {
                out += '"';
                ++i;
            } else {
                break;  // the closing quote; the rest of the line is other columns
            }
        }
        return out;
    }
    const char sep = line.find('\t') != std::string_view::npos ? '\t' : ',';
    return std::string(line.substr(0, line.find(sep)));
}

std::string cut_to(std::string_view s, int code_points, bool& cut) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (n == code_points) {
            cut = true;
            return std::string(s.substr(0, i));
        }
        ++n;
    }
    return std::string(s);
}

}  // namespace

name_list parse_name_list(std::string_view text) {
    name_list out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line_no = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end;
        if (at < text.size()) at += (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
        ++line_no;

        std::string kept;
        const bool lost = keep_storable(first_column(line), kept);
        std::string name(trimmed(kept));
        if (name.empty()) {
            out.empty_lines.push_back(line_no);
            continue;
        }
        if (lost) out.cleaned_lines.push_back(line_no);
        bool cut = false;
        name = cut_to(name, kNameCharLimit, cut);
        if (cut) {
            out.cut_lines.push_back(line_no);
            name = std::string(trimmed(name));  // the cut may end on a space
        }
        out.names.push_back(std::move(name));
    }
    return out;
}

std::string with_listed_names(std::string_view record, const std::vector<std::string>& names) {
    std::string out(record);
    for (std::size_t k = 0; k < names.size() && k < static_cast<std::size_t>(kMaxListNames); ++k)
        out = with_ball_name(out, static_cast<int>(k) + 1, names[k]);
    return padded_names_record(out);
}

std::string line_numbers_text(const std::vector<int>& lines, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) {
        if (i) out += ", ";
        out += std::to_string(lines[i]);
    }
    if (lines.size() > shown) out += " \xE2\x80\xA6";
    return out;
}

}  // namespace plk
