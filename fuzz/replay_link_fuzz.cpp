// A replay link as whoever opens it may have been sent: any text at all, or
// (first byte 0x01) any bytes as the link's packed fields behind a good check
// sum, so the reader's field checks are reached and not only the check sum.
// What a reader takes must be a draw a real record could hold: its replay
// entry within every bound of machine/tape_checks, one result entry per glass
// its plan draws, and a link of it that reads back the same draw.
#include <string>

#include "engine/core/base64url.hpp"
#include "engine/core/crc32.hpp"
#include "engine/core/lz_pack.hpp"
#include "fuzz_support.hpp"
#include "machine/tape_checks.hpp"
#include "core/plan_records.hpp"
#include "core/text_util.hpp"
#include "results/replay_link.hpp"

namespace {

std::string behind_a_good_check_sum(std::string_view fields) {
    std::string bytes(1, static_cast<char>(plk::kLinkFormat));
    bytes += eng::lz_pack(fields).value_or("");
    const std::uint32_t c = eng::crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((c >> (8 * i)) & 0xFF);
    return std::string(plk::kLinkMark) + eng::base64url_encode(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text[0] == '\x01') text = behind_a_good_check_sum(std::string_view(text).substr(1));
    const plk::link_reading r = plk::read_replay_link(text);
    if (!r.ok()) {
        FUZZ_CHECK(!r.draw && !r.detail.empty(), text);
        return 0;
    }
    FUZZ_CHECK(r.draw.has_value(), text);
    const plk::shared_draw& d = *r.draw;
    FUZZ_CHECK(d.tape.replayable(), text);
    FUZZ_CHECK(!plk::tape_checks::fault(d.tape), *plk::tape_checks::fault(d.tape));
    FUZZ_CHECK(static_cast<int>(plk::split(d.result, '_').size()) == plk::plan_view(d.tape.plan).draw_glass_count(),
               d.result);
    FUZZ_CHECK(d.with_names || (d.names.empty() && d.colors.empty()), text);
    const auto again = plk::link_fragment(d);
    FUZZ_CHECK(again.has_value(), text);
    const plk::link_reading back = plk::read_replay_link(*again);
    FUZZ_CHECK(back.ok() && back.draw == d, *again);
    return 0;
}
