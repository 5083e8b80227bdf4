#pragma once
// Save slots: numbered copies of the draw plan, the names record or the
// colours record, one stored string each under a category prefix and the
// slot number. Fields are joined by vertical tabs; the first is the slot's
// name. A plan slot holds the ball-set, glass, pop and link lists in that
// order; older plan slots end after the pop list.
#include <string>
#include <string_view>
#include <vector>

#include "settings/language.hpp"

namespace prefs {
class store;
}

namespace plk {

inline constexpr int kSlotCategories = 3;
enum slot_category : int { SLOT_PLAN = 0, SLOT_NAMES = 1, SLOT_COLORS = 2 };
inline constexpr char kSlotFieldSeparator = '\v';

// The prefix of a category (a category outside 0..2 counts as 0).
std::string_view slot_prefix(int category);
// Prefix + slot number. Negative numbers are refused (-1 is the working copy).
std::string slot_key(int category, int slot);
// "Ball Setting Date - " and its like in a language, ending in a space.
std::string slot_label_prefix(int category, Language lang);
// What an unsaved slot shows: the label prefix and slot + 1.
std::string default_slot_label(int category, int slot, Language lang);
// A slot name as it may be stored: the field and record separators taken out
// (vertical tab, form feed) along with line breaks; nothing else changes.
std::string clean_slot_name(std::string_view name);
// The name part of a stored value: the text before the first vertical tab.
std::string_view slot_name_of(std::string_view value);

// The slot value for the current working data of a category: a names or
// colours record not stored yet, or short, is saved with an entry per ball.
std::string build_slot_value(const prefs::store& store, int category, std::string_view name);
// Writes a slot value's data into the working copy; false (nothing written)
// when the value has too few fields. A plan slot of four fields gets an empty
// link list, which the editor then rebuilds as unlinked glasses; a names or
// colours record short of an entry per ball is padded with empty ones.
bool apply_slot_value(prefs::store& store, int category, std::string_view value);

std::vector<std::string> split_slot_value(std::string_view value);

}  // namespace plk
