// The names record: any stored record read, padded and given one ball's name;
// the copy a history record keeps of it. Fields: record, ball byte, name, drawn result.
#include <algorithm>

#include "appearance/ball_names.hpp"
#include "core/ball_numbers.hpp"
#include "core/text_util.hpp"
#include "fuzz_support.hpp"
#include "results/li_shi_records.hpp"

using namespace plk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 4);
    const std::string& record = f[0];
    fuzz::byte_source pick(f[1]);
    const int ball = pick.below(160) - 55;  // every ball and a few that are none

    const auto entries = split_names_record(record);
    const std::string padded = padded_names_record(record);
    const auto padded_entries = split_names_record(padded);
    FUZZ_CHECK(padded_entries.size() == std::max<std::size_t>(entries.size(), ball_entry_count), padded);
    FUZZ_CHECK(std::equal(entries.begin(), entries.end(), padded_entries.begin()), padded);

    const std::string clean = clean_ball_name(f[2]);
    FUZZ_CHECK(clean.find(kNameEntrySeparator) == std::string::npos &&
                   clean.find(kNameRecordSeparator) == std::string::npos,
               clean);

    const std::string named = with_ball_name(record, ball, f[2]);
    if (ball_entry_index(ball) < 0) {
        FUZZ_CHECK(named == record, named);
        FUZZ_CHECK(name_for_ball(entries, ball).empty(), "");
    } else {
        const auto now = split_names_record(named);
        FUZZ_CHECK(now.size() == padded_entries.size(), named);
        FUZZ_CHECK(name_for_ball(now, ball) == clean, named);
        for (std::size_t i = 0; i < now.size(); ++i)
            if (static_cast<int>(i) != ball_entry_index(ball)) FUZZ_CHECK(now[i] == padded_entries[i], named);
    }

    // The history's copy: 152 slots, never a companion separator in it.
    const std::string snap = li_shi_records::huo_snapshot(named, f[3]);
    if (!named.empty()) {
        FUZZ_CHECK(split(snap, li_shi_records::slot_separator).size() == ball_entry_count, snap);
        FUZZ_CHECK(snap.find(li_shi_records::companion_separator) == std::string::npos, snap);
    } else {
        FUZZ_CHECK(snap.empty(), snap);
    }
    return 0;
}
