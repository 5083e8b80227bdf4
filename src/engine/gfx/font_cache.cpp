#include "engine/gfx/font_cache.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/gfx/font_locator.hpp"

namespace gfx {

namespace {
// A character every font for the language must have.
char32_t language_probe(const std::string& language) {
    if (language == "CN_S") return U'\u8FD9';  // simplified "this"
    if (language == "CN_T") return U'\u9AD4';  // traditional "body"
    if (language == "JA") return U'\u3042';    // hiragana a
    return U'A';
}
}  // namespace

FontCache::FontCache() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
}

FontCache::~FontCache() {
    close_fonts();
    TTF_Quit();
}

void FontCache::close_fonts() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
}

void FontCache::forget_faces() {
    close_fonts();
    faces_.clear();
    families_.clear();
}

std::vector<std::string> FontCache::family_names(const std::string& path) {
    auto it = families_.find(path);
    if (it != families_.end()) return it->second;
    std::vector<std::string> names;
    if (TTF_Font* first = TTF_OpenFontIndex(path.c_str(), 16, 0)) {
        long count = std::max(TTF_FontFaces(first), 1L);
        TTF_CloseFont(first);
        for (long i = 0; i < count; ++i) {
            TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, i);
            const char* fam = f ? TTF_FontFaceFamilyName(f) : nullptr;
            names.emplace_back(fam ? fam : "");
            if (f) TTF_CloseFont(f);
        }
    }
    families_.emplace(path, names);
    return names;
}

const FontFace& FontCache::face(const std::string& language, bool bold) {
    auto key = std::make_pair(language, bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;

    std::vector<std::string> files;
    bool faux = false;
    if (auto over = font_override()) {
        files = {*over};
        faux = bold;
    } else {
        files = font_file_candidates(bold);
        if (bold && files.empty()) {
            files = font_file_candidates(false);
            faux = true;
        }
    }
    const auto regions = region_preference(language);
    // The first file whose chosen face has a glyph of the language wins;
    // failing that, the first file that opens at all.
    const char32_t probe = language_probe(language);
    std::optional<FontFace> fallback;
    for (const std::string& path : files) {
        auto names = family_names(path);
        if (names.empty()) continue;
        FontFace f{path, pick_face(names, regions), faux};
        if (!fallback) fallback = f;
        if (TTF_GlyphIsProvided32(font(f, 16), probe)) return faces_.emplace(key, f).first->second;
    }
    if (fallback) return faces_.emplace(key, *fallback).first->second;
    if (files.size() == 1) throw std::runtime_error("no font can be read from " + files[0]);
    throw std::runtime_error("no usable font file (install fonts-noto-cjk or set PLINKORA_FONT)");
}

TTF_Font* FontCache::font(const FontFace& face, int size_px, int outline_px) {
    size_px = std::max(size_px, 1);
    outline_px = std::max(outline_px, 0);
    // Outlined text is drawn right after its fill: a font of its own per outline width
    // saves SDL_ttf dropping its glyph cache at every change.
    auto key = std::make_tuple(face.path, face.index, face.faux_bold, outline_px);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // SDL_ttf's point size at its default 72 dpi is the em size in pixels.
        TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), size_px, face.index);
        if (!f)
            throw std::runtime_error("FontCache: cannot open " + face.path + ": " + TTF_GetError());
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontKerning(f, 1);
        if (face.faux_bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (outline_px > 0) TTF_SetFontOutline(f, outline_px);
        it = fonts_.emplace(key, Open{f, size_px}).first;
    }
    Open& o = it->second;
    if (o.size_px != size_px) {
        if (TTF_SetFontSize(o.font, size_px) != 0)
            throw std::runtime_error("FontCache: cannot size " + face.path + ": " + TTF_GetError());
        o.size_px = size_px;
    }
    return o.font;
}

}  // namespace gfx
