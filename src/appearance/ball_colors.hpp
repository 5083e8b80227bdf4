#pragma once
// The colours record: three colours for each of the 152 balls, kept as text
// under "save_date_colors_-1". Entries are joined by form feeds in entry order
// (a..z, A..Z, 0..99); an entry is empty (nothing set) or the ball, label and
// outline colours as colour texts joined by line feeds.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace prefs {
class store;
}

namespace plk {

inline constexpr char kColorEntrySeparator = '\f';
inline constexpr char kColorPartSeparator = '\n';

// What a ball wears when its entry sets nothing (or sets something unreadable).
inline constexpr glm::vec4 kDefaultBallColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kDefaultLabelColor{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
inline constexpr glm::vec4 kDefaultOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};

// The working copy's key; save slots keep theirs under other suffixes.
std::string colors_record_key();

// The three readers of one entry. Missing or unreadable parts give the defaults.
class sz_ball_color {
public:
    sz_ball_color() = delete;
    static glm::vec4 Huo_ball_c_by_date(std::string_view i_date);
    static glm::vec4 Huo_ball_txt_c_by_date(std::string_view i_date);
    static glm::vec4 Huo_ball_txt_out_c_by_date(std::string_view i_date);
};

// Entry index of a ball: |n| - 1 for a letter, n + 52 for a number.
int huo_ball_shu(int i_shu);

struct ball_colors {
    glm::vec4 ball = kDefaultBallColor;
    glm::vec4 text = kDefaultLabelColor;
    glm::vec4 outline = kDefaultOutlineColor;
    bool operator==(const ball_colors&) const = default;
};

// All three colours of an entry, through the readers.
ball_colors colors_of_entry(std::string_view entry);
// An entry as writers store it: all three colour texts.
std::string color_entry(const ball_colors& c);

// 152 empty entries: 151 form feeds.
std::string empty_colors_record();
// The record split into its entries (absent or empty text gives one empty entry).
std::vector<std::string> split_colors_record(std::string_view record);
// A ball's entry, or empty text when the record has no element there.
std::string_view entry_for_ball(const std::vector<std::string>& entries, int ball);
// The record with one ball's entry replaced, padded to 152 entries first;
// entries past 151 are kept.
std::string with_ball_entry(std::string_view record, int ball, std::string_view entry);
// The record padded with empty entries to 152; a record of 152 or more is
// returned unchanged.
std::string padded_colors_record(std::string_view record);

// Reads the working record afresh (absent reads as empty text).
std::string read_colors_record(const prefs::store& store);
// Stores 152 empty entries when the key is absent, pads a short record, and
// leaves one of 152 entries or more untouched.
void ensure_colors_record(prefs::store& store);
// Clears every ball's colours.
void reset_colors_record(prefs::store& store);

}  // namespace plk
