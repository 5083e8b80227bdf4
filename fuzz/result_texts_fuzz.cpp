// The texts of a stored result: a history record's drawn result in either
// order, its balls and names texts, and its time stamp as a date in every
// language. Fields: record, names record, time stamp.
#include <algorithm>

#include "appearance/ball_names.hpp"
#include "core/text_util.hpp"
#include "fuzz_support.hpp"
#include "results/copy_jg_txt.hpp"
#include "results/huo_date_txt.hpp"
#include "results/pai_xv.hpp"

using namespace plk;

namespace {

std::vector<int> balls_of(std::string_view glass) {
    std::vector<int> out;
    for (const auto& item : split(glass, '*'))
        if (!item.empty()) out.push_back(parse_int(item));
    return out;
}

// The board's order: 0..99 (and any larger number) first, then a..z, A..Z.
bool board_before(int a, int b) {
    if ((a >= 0) != (b >= 0)) return a >= 0;
    return a >= 0 ? a < b : a > b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 3);
    const std::string& record = f[0];
    const std::string drawn = record.substr(0, record.find('?'));
    const auto glasses = split(drawn, '_');

    const std::string as_drawn = pai_xv::pai_xv_jg(record, false);
    FUZZ_CHECK(as_drawn == drawn, as_drawn);
    const std::string sorted = pai_xv::pai_xv_jg(record, true);
    const auto sorted_glasses = split(sorted, '_');
    FUZZ_CHECK(sorted_glasses.size() == glasses.size(), sorted);
    for (std::size_t g = 0; g < glasses.size(); ++g) {
        auto want = balls_of(glasses[g]);
        const auto got = balls_of(sorted_glasses[g]);
        FUZZ_CHECK(std::is_sorted(got.begin(), got.end(), board_before), sorted_glasses[g]);
        std::sort(want.begin(), want.end());
        auto have = got;
        std::sort(have.begin(), have.end());
        FUZZ_CHECK(want == have, "the sorted glass keeps its balls: " + sorted_glasses[g]);
        // Sorting twice changes nothing.
        FUZZ_CHECK(pai_xv::pai_xv_txt_over(sorted_glasses[g], true) == sorted_glasses[g], sorted_glasses[g]);
    }

    // One paragraph per glass in the balls text.
    const std::string text = pai_xv::huo_pai_xv_jg_txt(record, true);
    std::size_t paragraphs = 1;
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) ++paragraphs;
    if (drawn.find('\n') == std::string::npos) FUZZ_CHECK(paragraphs == glasses.size(), text);

    const auto names = split_names_record(f[1]);
    for (const auto& glass : glasses) (void)copy_jg_txt::huo_names_txt(glass, names);

    for (Language lang : {Language::CN_S, Language::CN_T, Language::JA, Language::EN}) {
        const std::string date = huo_date_txt::huo_txt(f[2], lang);
        if (split(f[2], '*').size() < 2) FUZZ_CHECK(date.empty(), date);
    }
    return 0;
}
