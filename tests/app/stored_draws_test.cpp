// Draws recorded by released draw versions replay ball for ball in this build, whatever
// changed since: each stored entry, put in a history record, replays (`--replay 1`) to
// the result it was recorded with. A change that fails this makes a new draw version
// beside the released ones, never a new motion for an old one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/text_util.hpp"

namespace {

struct StoredDraw {
    std::string version, result, tape;
};

std::vector<StoredDraw> stored_draws() {
    std::vector<StoredDraw> out;
    for (const char* file : {"v3.txt"}) {
        std::ifstream in(std::string(PLINKORA_SOURCE_DIR) + "/tests/app/stored_draws/" + file);
        for (std::string line; std::getline(in, line);) {
            const auto f = plk::split(line, '\t');
            if (f.size() == 3) out.push_back({f[0], f[1], f[2]});
        }
    }
    return out;
}

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    std::size_t n;
    while (p && (n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    if (p) pclose(p);
    return out;
}

}  // namespace

TEST(StoredDraws, EveryReleasedVersionsRecordsReplayToTheirResults) {
    const auto draws = stored_draws();
    ASSERT_GE(draws.size(), 8u) << "the stored draws of version 3";
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("plinkora-stored-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    for (const StoredDraw& d : draws) {
        SCOPED_TRACE("version " + d.version + ": " + d.result);
        const auto prefs = dir / "p.sqlite3";
        std::filesystem::remove(prefs);
        const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + PLINKORA_BINARY +
                                " --headless --render-every 0 --replay 1 --prefs " + prefs.string() +
                                " --set " + quoted("jie_guo_li_shi=" + d.result + "?0") +
                                " --set " + quoted("jie_guo_replay_li_shi=" + d.tape) +
                                " --set jie_guo_names_li_shi= --set jie_guo_color_li_shi=" +
                                " --set jie_guo_time_li_shi=2027*1*4*10*0*0 2>&1";
        const std::string out = run(cmd);
        EXPECT_NE(out.find("\"same\":true"), std::string::npos) << out.substr(0, 600);
    }
    std::filesystem::remove_all(dir);
}
