/*
 * Turns the colours record into colours and back. The text is split into entries, huo_ball_shu
 * maps a ball number to its entry, and the Huo_ readers each take one part of that entry;
 * color_entry builds an entry from three colours. Readers accept a short record and fall back on
 * the defaults, while with_ball_entry pads before it writes. The store functions all work on the
 * one key from colors_record_key.
 */
#include "appearance/ball_colors.hpp"

#include <algorithm>
#include <cstddef>

#include "appearance/color_text.hpp"
#include "core/ball_numbers.hpp"
#include "core/player_names.hpp"
#include "core/text_util.hpp"
#include "engine/prefs/store.hpp"

namespace plk {

namespace {

// Part k (0-based) of an entry, parsed with "#" in front; the fallback when the
// entry has no such part or it does not parse.
glm::vec4 read_part(std::string_view entry, std::size_t k, glm::vec4 fallback) {
    // Steps over k separators. For "A\nB\nC" and k = 1, start becomes 2 and end 3, which leaves
    // "B".
    std::size_t start = 0;
    for (std::size_t i = 0; i < k; ++i) {
        std::size_t at = entry.find(kColorPartSeparator, start);
        if (at == std::string_view::npos) return fallback;
        start = at + 1;
    }
    // The last part has no separator behind it, so npos here means the rest of the entry.
    std::size_t end = entry.find(kColorPartSeparator, start);
    std::string_view part = entry.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string text = "#";
    text += part;
    return parse_html_color(text).value_or(fallback);
}

std::size_t entry_count(std::string_view record) {
    // One more than the separators, so empty text counts as one entry, and padding it to 152 adds
    // 151 separators.
    return static_cast<std::size_t>(std::count(record.begin(), record.end(), kColorEntrySeparator)) + 1;
}

}  // namespace

std::string colors_record_key() { return std::string(player_names::save_date_colors) + "-1"; }

glm::vec4 sz_ball_color::Huo_ball_c_by_date(std::string_view i_date) {
    return read_part(i_date, 0, kDefaultBallColor);
}

glm::vec4 sz_ball_color::Huo_ball_txt_c_by_date(std::string_view i_date) {
    return read_part(i_date, 1, kDefaultLabelColor);
}

glm::vec4 sz_ball_color::Huo_ball_txt_out_c_by_date(std::string_view i_date) {
    return read_part(i_date, 2, kDefaultOutlineColor);
}

// Letters are negative and numbers count up from zero: -1 gives 0, -52 gives 51, 0 gives 52 and 99
// gives 151. The result is not range-checked here; the callers compare it with the size of the
// entry list.
int huo_ball_shu(int i_shu) { return i_shu < 0 ? -i_shu - 1 : i_shu + letter_ball_count; }

ball_colors colors_of_entry(std::string_view entry) {
    return {sz_ball_color::Huo_ball_c_by_date(entry), sz_ball_color::Huo_ball_txt_c_by_date(entry),
            sz_ball_color::Huo_ball_txt_out_c_by_date(entry)};
}

std::string color_entry(const ball_colors& c) {
    std::string out = color_text(c.ball);
    out += kColorPartSeparator;
    out += color_text(c.text);
    out += kColorPartSeparator;
    out += color_text(c.outline);
    return out;
}

std::string empty_colors_record() {
    return std::string(static_cast<std::size_t>(ball_entry_count - 1), kColorEntrySeparator);
}

std::vector<std::string> split_colors_record(std::string_view record) { return split(record, kColorEntrySeparator); }

// The returned view points into entries, so it is valid only while that vector lives unchanged.
std::string_view entry_for_ball(const std::vector<std::string>& entries, int ball) {
    int i = huo_ball_shu(ball);
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size()) return {};
    return entries[static_cast<std::size_t>(i)];
}

std::string padded_colors_record(std::string_view record) {
    std::string out(record);
    const auto want = static_cast<std::size_t>(ball_entry_count);
    // Empty entries go on at the end, so those already present keep their index and with it their
    // ball.
    for (std::size_t n = entry_count(record); n < want; ++n) out += kColorEntrySeparator;
    return out;
}

std::string with_ball_entry(std::string_view record, int ball, std::string_view entry) {
    auto entries = split_colors_record(padded_colors_record(record));
    int i = huo_ball_shu(ball);
    // An index outside the list gives back the record as it came in, without the padding.
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size()) return std::string(record);
    entries[static_cast<std::size_t>(i)] = std::string(entry);
    return join(entries, std::string_view(&kColorEntrySeparator, 1));
}

std::string read_colors_record(const prefs::store& store) { return store.get_string(colors_record_key(), ""); }

void ensure_colors_record(prefs::store& store) {
    const std::string key = colors_record_key();
    if (!store.has_key(key)) {
        store.set_string(key, empty_colors_record());
        return;
    }
    std::string record = store.get_string(key, "");
    // Written only when entries are missing, so a start with a full record leaves the store alone.
    if (entry_count(record) < static_cast<std::size_t>(ball_entry_count)) store.set_string(key, padded_colors_record(record));
}

void reset_colors_record(prefs::store& store) { store.set_string(colors_record_key(), empty_colors_record()); }

}  // namespace plk
