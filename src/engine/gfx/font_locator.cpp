/*
 * Finds font files on the system and chooses the face inside a collection that suits a language.
 * font_file_candidates joins the bundled files, fixed install paths and a directory scan into one
 * ranked list of existing files. region_preference turns a language into ranked region codes, and
 * pick_face scores family names against them. Order carries the preference throughout, so moving
 * an entry changes which font is tried first.
 */
#include "engine/gfx/font_locator.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/host.hpp"

namespace gfx {

namespace {

// Matches whole words bounded by spaces or the ends of the string, so "SC" is found in "Noto Sans
// CJK SC" but not inside a longer word such as "SCX".
bool contains_word(const std::string& family, const std::string& word) {
    std::size_t pos = 0;
    while ((pos = family.find(word, pos)) != std::string::npos) {
        bool start = pos == 0 || family[pos - 1] == ' ';
        bool end = pos + word.size() == family.size() || family[pos + word.size()] == ' ';
        if (start && end) return true;
        pos += word.size();
    }
    return false;
}

// The family must be longer than the word, since the character before the word is read. A family
// that is just the word fails here and gets the lower contains_word score.
bool ends_with_word(const std::string& family, const std::string& word) {
    return family.size() > word.size() &&
           family.compare(family.size() - word.size(), word.size(), word) == 0 &&
           family[family.size() - word.size() - 1] == ' ';
}

// Other fonts a system may have that are likely to cover CJK, by their file
// names; the font cache checks real glyph coverage before using one.
std::vector<std::string> scan_for_cjk_fonts() {
    static const char* const kHints[] = {"cjk", "wqy", "droidsansfallback", "sourcehan", "ipag",
                                         "ipam", "takao", "gothic", "mincho", "uming", "ukai",
                                         "hei", "ming", "nanum"};
    std::vector<std::string> found;
    std::error_code ec;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!std::filesystem::is_directory(root, ec)) continue;
        auto it = std::filesystem::recursive_directory_iterator(
            root, std::filesystem::directory_options::skip_permission_denied, ec);
        // The error_code overloads keep an unreadable directory from throwing; an error while
        // advancing ends the walk of this root and keeps what was found so far.
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string name = it->path().filename().string();
            std::string ext = it->path().extension().string();
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            std::transform(ext.begin(), ext.end(), ext.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (ext != ".ttc" && ext != ".otf" && ext != ".ttf") continue;
            // The scan feeds the regular list alone, so bold files would be wrong there.
            if (name.find("bold") != std::string::npos) continue;
            for (const char* h : kHints)
                if (name.find(h) != std::string::npos) {
                    found.push_back(it->path().string());
                    break;
                }
        }
    }
    // Directory order is unspecified. Sorting by full path also puts /usr/local/share ahead of
    // /usr/share.
    std::sort(found.begin(), found.end());  // stable choice between runs
    return found;
}

}  // namespace

std::optional<std::string> font_override() {
    if (const char* env = std::getenv("PLINKORA_FONT"); env && *env) return std::string(env);
    return std::nullopt;
}

std::vector<std::string> font_file_candidates(bool bold) {
    // Faces packed with the app come before the system's.
    std::vector<std::string> paths = plat::host::bundled_font_files(bold);
    static const char* const kRegular[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/arphic/uming.ttc",
    };
    static const char* const kBold[] = {
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Bold.ttc",
        "/usr/share/fonts/google-noto-cjk/NotoSansCJK-Bold.ttc",
    };
    if (bold)
        for (const char* p : kBold) paths.emplace_back(p);
    else
        for (const char* p : kRegular) paths.emplace_back(p);

    if (!bold) {
        for (auto& p : scan_for_cjk_fonts()) paths.push_back(std::move(p));
        // Latin only, but better than no text at all.
        paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }

    // The scan can find a file that is already in the fixed list, such as a Noto CJK collection.
    // Keeping the first occurrence preserves its higher rank. For bold the result may be empty,
    // which FontCache::face answers by asking for regular files and emboldening them.
    std::vector<std::string> existing;
    std::error_code ec;
    for (const auto& p : paths)
        if (std::filesystem::is_regular_file(p, ec) &&
            std::find(existing.begin(), existing.end(), p) == existing.end())
            existing.push_back(p);
    return existing;
}

std::vector<std::string> region_preference(const std::string& language) {
    if (language == "CN_S") return {"SC", "CN", "Hans", "TC", "JP"};
    if (language == "CN_T") return {"TC", "HK", "TW", "Hant", "SC", "JP"};
    if (language == "JA") return {"JP", "Japanese", "SC", "TC"};
    // Latin glyphs are the same in every regional cut.
    return {"JP", "SC", "TC"};
}

long pick_face(const std::vector<std::string>& family_names, const std::vector<std::string>& regions) {
    long best = 0;
    int best_score = 0;
    for (std::size_t i = 0; i < family_names.size(); ++i) {
        const std::string& f = family_names[i];
        int score = 0;
        for (std::size_t r = 0; r < regions.size() && score == 0; ++r) {
            // Ranks are 10 apart so that the bonuses, at most 5 + 1, can't lift a less preferred
            // region over a better one. With {"JP", "SC", "TC"}, "Noto Sans CJK SC" scores 20 + 5
            // + 1 = 26, its Mono cut 25, and "Noto Sans CJK JP" 36.
            int rank = static_cast<int>(regions.size() - r) * 10;
            if (ends_with_word(f, regions[r])) score = rank + 5;
            else if (contains_word(f, regions[r])) score = rank;
        }
        if (f.find("Mono") == std::string::npos) score += 1;
        // The strict comparison gives ties to the lowest index. When no region matches, the first
        // family without "Mono" wins with 1 point; if there is none, index 0 stays.
        if (score > best_score) {
            best_score = score;
            best = static_cast<long>(i);
        }
    }
    return best;
}

}  // namespace gfx
