#include "engine/core/json_writer.hpp"

#include <cmath>
#include <cstdio>

namespace eng {

void JsonWriter::comma() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::begin_object() {
    comma();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::end_object() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::begin_array() {
    comma();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::end_array() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::key(std::string_view k) {
    comma();
    out_ += escape(k);
    out_ += ':';
    after_key_ = true;
    return *this;
}
JsonWriter& JsonWriter::value(std::string_view s) {
    comma();
    out_ += escape(s);
    return *this;
}
JsonWriter& JsonWriter::value(double d) {
    comma();
    if (!std::isfinite(d)) {
        out_ += "null";
        return *this;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    out_ += buf;
    return *this;
}
JsonWriter& JsonWriter::value(long long i) {
    comma();
    out_ += std::to_string(i);
    return *this;
}
JsonWriter& JsonWriter::value(bool b) {
    comma();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::null() {
    comma();
    out_ += "null";
    return *this;
}
JsonWriter& JsonWriter::color(glm::vec4 c) {
    char buf[16];
    auto ch = [](float v) {
        long x = std::lround(v * 255.0f);
        return static_cast<unsigned>(x < 0 ? 0 : (x > 255 ? 255 : x));
    };
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return value(std::string_view(buf));
}

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0 when the
// bytes there are not one (stray continuation, overlong form, surrogate, past
// U+10FFFF, or cut short).
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = at(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;  // below is overlong
        if (b == 0xED) hi = 0x9F;  // above are the UTF-16 surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;  // above is past U+10FFFF
    } else {
        return 0;
    }
    if (s.size() - i < n) return 0;
    if (at(i + 1) < lo || at(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return n;
}

void escape_byte(std::string& o, unsigned char c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", c);
    o += buf;
}

}  // namespace

// JSON text must be UTF-8, and stored values are arbitrary bytes. A byte that
// is not part of a well-formed sequence is written as \u00XX of its value, so
// the line stays valid and the byte can still be told.
std::string JsonWriter::escape(std::string_view s) {
    std::string o = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (const std::size_t n = utf8_length(s, i)) {
                o.append(s.substr(i, n));
                i += n;
            } else {
                escape_byte(o, c);
                ++i;
            }
            continue;
        }
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    escape_byte(o, c);
                } else {
                    o += static_cast<char>(c);
                }
        }
        ++i;
    }
    o += '"';
    return o;
}

}  // namespace eng
