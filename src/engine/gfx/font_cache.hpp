#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_ttf.h>

namespace gfx {

struct FontFace {
    std::string path;
    long index = 0;          // face inside a collection (.ttc)
    bool faux_bold = false;  // no bold file: embolden the regular one
    bool operator==(const FontFace&) const = default;
};

// Opens fonts through SDL_ttf and keeps them open, one per face and outline
// width: each opened face holds megabytes of the font's tables, so the size is
// set on the one font as asked for. Owns a TTF_Init reference for its lifetime.
class FontCache {
public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Face for a language setting ("CN_S", "CN_T", "JA", "EN"): the first
    // candidate file that covers the language, and inside it the face picked
    // by the family names stored in the file. Throws std::runtime_error when
    // no font file can be opened.
    const FontFace& face(const std::string& language, bool bold);

    // Never null; throws std::runtime_error when SDL_ttf cannot open it. The
    // font is the face's one TTF_Font for this outline, set to this size: use it
    // before the next call for the same face and outline asks for another size.
    TTF_Font* font(const FontFace& face, int size_px, int outline_px = 0);

    // Family name of every face in the file, in index order (empty if unreadable).
    std::vector<std::string> family_names(const std::string& path);

    std::size_t open_font_count() const { return fonts_.size(); }
    // Closes every open font (they are opened again when next asked for).
    void close_fonts();
    // Closes every font and forgets which file serves each language: font
    // files were added, and the next text picks its face again.
    void forget_faces();

private:
    struct Open {
        TTF_Font* font = nullptr;
        int size_px = 0;
    };
    std::map<std::tuple<std::string, long, bool, int>, Open> fonts_;
    std::map<std::pair<std::string, bool>, FontFace> faces_;
    std::map<std::string, std::vector<std::string>> families_;
};

}  // namespace gfx
