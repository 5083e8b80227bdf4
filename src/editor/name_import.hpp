#pragma once
// Bringing a name list into the names record: what the confirmation says, the
// one transaction that stores it (optionally with glass 1's balls set to the
// named ones), and the names sheet's paste button and file drops.
#include <string>
#include <string_view>

#include "appearance/name_list.hpp"

namespace prefs {
class store;
}
namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

struct NamesSheet;

// Files larger than this are not read: a list of 99 names is a few KB.
inline constexpr std::size_t kMaxNameListBytes = 1u << 20;

// The fewest balls glass 1 may hold under the current plan (its chain's picks).
int glass1_min_balls(const prefs::store& store);

// Stores the list's names on balls 1..N and, when `set_glass1` and glass 1 may
// hold N balls, glass 1's set as 1..N, all in one transaction. Nothing is
// stored for a list that is not storable. True once committed; `glass_set`
// says whether glass 1 changed.
bool store_name_list(prefs::store& store, const name_list& list, bool set_glass1, bool* glass_set = nullptr);

// What the confirmation says about a storable list, in the app's language.
std::string name_list_report(const name_list& list, int glass_min);

// A file's text for the list; false (and why, when asked) for anything but a
// regular file of at most kMaxNameListBytes: missing, unreadable, too large, a
// pipe, a device, a folder. Never waits on what the path names.
bool read_name_list_file(const std::string& path, std::string& out, std::string* why = nullptr);

// Shows the confirmation for `text` (or, when nothing can be stored, why).
// After a store, `editor` (the plan editor, may be null) is told to refresh.
void ask_name_list(eng::Scene& scene, std::string_view text, eng::GameObject* editor);

// The names sheet's "kai_import_names" pastes the clipboard's text; a file
// dropped on the window while the sheet is open is read the same way.
void wire_name_import(eng::Scene& scene, NamesSheet& sheet, eng::GameObject* editor);

// --import-names: stores without asking and reports, as one JSON object, what
// was stored and what was refused.
std::string import_name_list_report(prefs::store& store, const std::string& path, bool set_glass1, bool& ok);

}  // namespace plk
