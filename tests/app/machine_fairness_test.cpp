// A fair draw, audited as a watcher could: from the drawn balls and the order the balls
// entered the glass, over seeded headless draws at the default blow time (10 s).
// Seeds are fixed, so the figures are the same on every run; the bounds sit between
// what a machine that does not mix gives and what a mixing one gives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_util.hpp"

namespace {

std::vector<std::vector<int>> glasses_of(const std::string& text) {
    std::vector<std::vector<int>> out;
    for (auto& g : plk::split(text, '_')) {
        out.emplace_back();
        for (auto& n : plk::split(g, '*'))
            if (!n.empty()) out.back().push_back(plk::parse_int(n));
    }
    return out;
}

std::string field(const std::string& line, const std::string& key) {
    const std::string k = "\"" + key + "\":\"";
    const auto at = line.find(k);
    if (at == std::string::npos) return "";
    const auto end = line.find('"', at + k.size());
    return line.substr(at + k.size(), end - at - k.size());
}

std::string full_set() {
    std::string s;
    for (int n = -52; n <= 99; ++n) s += (s.empty() ? "" : "*") + std::to_string(n);
    return s;
}

// The draw lines of `draws` draws on one seed, with the user's `options` (--pause-fill...).
std::vector<std::string> draw_lines(unsigned seed, int draws, const std::string& options) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("plinkora-fair-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    // Glass 0: the full set, one pick. Glass 1: ten balls that stay, eight picks (the most).
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + PLINKORA_BINARY +
                            " --headless --render-every 0 --seed " + std::to_string(seed) + " --draws " +
                            std::to_string(draws) + " " + options + " --prefs " + (dir / "p.sqlite3").string() +
                            " --set 'date_-1=1*152*1*10_1*10*8*10' --set 'date_all_ball_-1=" + full_set() +
                            "_0*1*2*3*4*5*6*7*8*9' --set 'date_shan_-1=0*1' --set 'is_use_last_glass_ball_-1=0_0'"
                            " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    std::size_t n;
    while (p && (n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    if (p) pclose(p);
    std::filesystem::remove_all(dir);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("{\"draw\"", 0) == 0) lines.push_back(l);
    return lines;
}

struct UserCase {
    const char* name;
    const char* options;
};

void PrintTo(const UserCase& c, std::ostream* os) { *os << c.name; }

class MachineFairness : public ::testing::TestWithParam<UserCase> {};

}  // namespace

// Also with Pause held through every filling: a phone call while the glass fills
// must not let the result follow the order the balls went in.
INSTANTIATE_TEST_SUITE_P(Users, MachineFairness,
                         ::testing::Values(UserCase{"Watching", ""}, UserCase{"PausedWhileFilling", "--pause-fill"},
                                           UserCase{"Tapping", "--taps 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(MachineFairness, DrawnBallFollowsNeitherFillOrderNorTheLastPick) {
    constexpr int kDraws = 10;
    double place_sum = 0;  // fill place of glass 0's pick, 0 = entered first, 1 = last
    int picks = 0, pairs = 0, repeats = 0;
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const auto lines = draw_lines(seed, kDraws, GetParam().options);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kDraws)) << "seed " << seed;
        for (auto& line : lines) {
            const auto drawn = glasses_of(field(line, "jg_shu"));
            const auto filled = glasses_of(field(line, "fill"));
            ASSERT_EQ(drawn.size(), 2u) << line;
            ASSERT_EQ(filled.size(), 2u) << line;
            ASSERT_EQ(filled[0].size(), 152u) << line;
            ASSERT_EQ(drawn[0].size(), 1u) << line;
            ASSERT_EQ(drawn[1].size(), 8u) << line;
            std::size_t place = 0;
            while (place < filled[0].size() && filled[0][place] != drawn[0][0]) ++place;
            ASSERT_LT(place, filled[0].size()) << "drawn ball " << drawn[0][0] << " never entered";
            place_sum += (static_cast<double>(place) + 0.5) / 152.0;
            ++picks;
            for (std::size_t i = 1; i < drawn[1].size(); ++i) {
                ++pairs;
                repeats += drawn[1][i] == drawn[1][i - 1];
            }
        }
    }
    // A full glass that keeps the order it was filled in draws from its first-filled
    // balls: the mean place was 0.35 then (uniform: 0.5, one standard error 0.046 here).
    const double mean_place = place_sum / picks;
    EXPECT_LT(std::abs(mean_place - 0.5), 0.1) << "mean fill place of the drawn ball " << mean_place;
    // Ten balls that stay: the last one drawn comes out again one time in ten, 28 in
    // these 280 pairs (standard error 5.0). A glass that leaves it where the turn
    // carries it away gave about one in thirty.
    EXPECT_GE(repeats, 16) << repeats << " repeats in " << pairs << " pairs";
    EXPECT_LE(repeats, 41) << repeats << " repeats in " << pairs << " pairs";
}
