#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gfx {

// $PLINKORA_FONT when set and non-empty: one font file used for everything.
std::optional<std::string> font_override();

// Installed font files to try, best first: Noto Sans CJK (for bold, only its
// Bold cut; the caller falls back to faux bold), then other CJK-capable
// fonts found on common systems. Only existing files are listed.
std::vector<std::string> font_file_candidates(bool bold);

// Region codes that name a face inside a CJK collection ("SC", "JP", ...),
// best first, for a language setting: "CN_S", "CN_T", "JA", "EN" (others
// fall back to "EN").
std::vector<std::string> region_preference(const std::string& language);

// Index of the face whose family name best matches the regions (a family
// ending in " SC" beats one merely containing "SC"; monospaced cuts lose).
// 0 when none matches.
long pick_face(const std::vector<std::string>& family_names,
               const std::vector<std::string>& regions);

}  // namespace gfx
