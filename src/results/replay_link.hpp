#pragma once
// A finished draw as a web address anyone can open: the app's page address
// and, after "#replay=", the draw's replay entry, the result it recorded, its
// time stamp and, when the sharer chose so, the names and colours its balls
// had. The fragment never leaves the browser that opens it.
//
// The fragment is base64url of: a format byte, the fields packed as bytes and
// compressed (engine/core/lz_pack), and a CRC-32 of all that. Whoever opens a
// link may have been sent anything, so reading one checks everything: the
// text, the check sum, the format, the draw version, and every field as a
// stored record of a real draw could hold it (the replay entry through
// machine/tape_checks).
#include <optional>
#include <string>
#include <string_view>

#include "machine/draw_tape.hpp"

namespace plk {

inline constexpr std::string_view kLinkMark = "#replay=";
// The layout of the bytes; a later one is a new number, which this build
// refuses saying a newer app made it.
inline constexpr int kLinkFormat = 1;

struct shared_draw {
    draw_tape_entry tape;
    std::string result;  // the recorded balls, as a history record holds them
    std::string time;    // the draw's time stamp ("year*month*day*hour*minute*second")
    bool with_names = false;
    // The history record's snapshots (152 slots, form feeds between), only
    // with_names: without them the balls show plain.
    std::string names, colors;
    bool operator==(const shared_draw&) const = default;
};

// The fragment, "#replay=...", and the whole link after `address` (a page
// address; anything after a "#" in it is dropped). Nothing for a draw past
// what a link may carry (eng::kMaxUnpackedBytes).
std::optional<std::string> link_fragment(const shared_draw& draw);
std::optional<std::string> replay_link(std::string_view address, const shared_draw& draw);

struct link_reading {
    enum class fault {
        none,
        no_link,             // no "#replay=" with text after it
        damaged,             // not base64url, or the check sum fails: changed or cut short
        newer_format,        // a format this build does not know
        other_draw_version,  // a machine this build does not run
        impossible,          // fields no real draw can leave
    };
    fault why = fault::none;
    std::string detail;     // one English sentence, for the command line
    int format = 0;         // the link's format byte, once read
    int draw_version = 0;   // the draw's version, once read
    std::optional<shared_draw> draw;
    bool ok() const { return why == fault::none; }
};

// Reads the first link in `text`: a whole address, a fragment, or a pasted
// text with a link in it.
link_reading read_replay_link(std::string_view text);
// Whether the text holds a link mark at all.
bool holds_replay_link(std::string_view text);

// Why a link cannot be watched, in the user's language: the text of the
// fault's key, with the draw version it needs.
const char* link_fault_key(link_reading::fault why);
std::string link_fault_text(const link_reading& reading);

}  // namespace plk
