// A pasted or dropped name list: any bytes read as a list, then stored into any
// record. Fields: list text, record.
#include <string>
#include <string_view>

#include "appearance/ball_names.hpp"
#include "appearance/name_list.hpp"
#include "appearance/sz_ball_name.hpp"
#include "core/ball_numbers.hpp"
#include "fuzz_support.hpp"

using namespace plk;

namespace {

// Well-formed UTF-8 with no control character; its length in code points.
bool storable(const std::string& s, int& code_points) {
    code_points = 0;
    for (std::size_t i = 0; i < s.size();) {
        // The cast keeps bytes from 0x80 up positive, so the range and mask tests below work
        // whether or not char is signed.
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xE4 gives 3, while a stray continuation byte
        // such as 0x80 fits no pattern and gives 0.
        std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        // A length of 0 would stall the loop, and a sequence cut short by the end of the text
        // would make the inner loop read past it.
        if (n == 0 || i + n > s.size()) return false;
        if (n == 1 && (b < 0x20 || b == 0x7F)) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
        ++code_points;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 2);
    const name_list list = parse_name_list(f[0]);
    for (const auto* lines : {&list.empty_lines, &list.cleaned_lines, &list.cut_lines})
        for (std::size_t i = 0; i < lines->size(); ++i) {
            // Line numbers count from 1 and rise strictly, so a list names the same line at most
            // once.
            FUZZ_CHECK((*lines)[i] >= 1 && (i == 0 || (*lines)[i] > (*lines)[i - 1]), f[0]);
        }
    for (const auto& name : list.names) {
        int n = 0;
        FUZZ_CHECK(!name.empty() && storable(name, n) && n <= kNameCharLimit, name);
        FUZZ_CHECK(name.front() != ' ' && name.back() != ' ', name);
    }
    FUZZ_CHECK(list.storable() == (!list.names.empty() && list.names.size() <= std::size_t(kMaxListNames)), f[0]);

    if (!list.storable()) return 0;
    const std::string out = with_listed_names(f[1], list.names);
    // The record is padded first because storing names also fills it out; the unpadded one could
    // have fewer entries.
    const auto before = split_names_record(padded_names_record(f[1]));
    const auto after = split_names_record(out);
    FUZZ_CHECK(after.size() == before.size(), out);
    for (int ball = -letter_ball_count; ball < 100; ++ball) {
        // Name k goes to ball k: with three names, balls 1 to 3 change, while ball 0, the negative
        // balls and those from 4 up keep what they had.
        const bool listed = ball >= 1 && ball <= static_cast<int>(list.names.size());
        const auto want = listed ? std::string_view(list.names[std::size_t(ball - 1)]) : name_for_ball(before, ball);
        FUZZ_CHECK(name_for_ball(after, ball) == want, out);
    }
    return 0;
}
