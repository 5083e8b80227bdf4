// The colours record and its entries: any stored record read, an entry read
// as three colours and written again, one ball's entry replaced, and colour
// texts parsed. Fields: record, ball byte, an entry, a colour text.
#include <algorithm>
#include <cmath>

#include "appearance/ball_colors.hpp"
#include "appearance/color_text.hpp"
#include "core/ball_numbers.hpp"
#include "fuzz_support.hpp"

using namespace plk;

namespace {

bool in_range(glm::vec4 c) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(c[i]) || c[i] < 0.0f || c[i] > 1.0f) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 4);
    const std::string& record = f[0];
    fuzz::byte_source pick(f[1]);
    const int ball = pick.below(152) - 52;

    // Every entry of any record reads as three colours in range.
    const auto entries = split_colors_record(record);
    for (std::size_t i = 0; i < std::min<std::size_t>(entries.size(), 200); ++i) {
        const ball_colors c = colors_of_entry(entries[i]);
        FUZZ_CHECK(in_range(c.ball) && in_range(c.text) && in_range(c.outline), entries[i]);
    }

    // An entry as written reads back as what was written, and writing that
    // again gives the same text.
    const ball_colors read = colors_of_entry(f[2]);
    FUZZ_CHECK(in_range(read.ball) && in_range(read.text) && in_range(read.outline), f[2]);
    const std::string written = color_entry(read);
    const ball_colors again = colors_of_entry(written);
    FUZZ_CHECK(color_entry(again) == written, written);

    const std::string padded = padded_colors_record(record);
    const auto padded_entries = split_colors_record(padded);
    FUZZ_CHECK(padded_entries.size() == std::max<std::size_t>(entries.size(), ball_entry_count), padded);
    const std::string changed = with_ball_entry(record, ball, written);
    const auto now = split_colors_record(changed);
    FUZZ_CHECK(now.size() == padded_entries.size(), changed);
    FUZZ_CHECK(entry_for_ball(now, ball) == written, changed);
    for (std::size_t i = 0; i < now.size(); ++i)
        if (static_cast<int>(i) != ball_entry_index(ball)) FUZZ_CHECK(now[i] == padded_entries[i], changed);

    // A colour text: what parses is in range and survives a round trip.
    if (const auto c = parse_html_color(f[3])) {
        FUZZ_CHECK(in_range(*c), f[3]);
        const std::string t = color_text(*c);
        FUZZ_CHECK(t.size() == 8, t);
        const auto back = parse_html_color("#" + t);
        FUZZ_CHECK(back && color_text(*back) == t, t);
    }
    return 0;
}
