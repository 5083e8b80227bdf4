// A history record's replay entry, read and checked before a replay runs it:
// any text is an entry or none; an entry that is taken holds only what a real
// draw of its plan can make (so a replay of it ends: a bounded skip of the
// random stream, a phase within one step, time scales of 0 or 1, a last one
// of 1, frames in order), and it reads back the same once written again.
#include <cmath>
#include <string>

#include "fuzz_support.hpp"
#include "machine/tape_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto entry = plk::read_replay_entry(text, &why);
    if (!entry) {
        FUZZ_CHECK(!why.empty(), text);
        return 0;
    }
    const plk::draw_tape_entry& t = *entry;
    FUZZ_CHECK(why.empty(), why);
    FUZZ_CHECK(t.random.taken <= plk::tape_checks::stream_bound(), std::to_string(t.random.taken));
    FUZZ_CHECK(std::isfinite(t.accumulator) && t.accumulator >= 0.0 && t.accumulator < 0.02, text);
    FUZZ_CHECK(t.force_time == 0 || t.force_time == 1, text);
    float scale = 1.0f;
    long frame = 0;
    for (const auto& e : t.events) {
        FUZZ_CHECK(e.frame >= frame, text);
        frame = e.frame;
        if (e.what == plk::draw_tape_entry::event::kind::tap) {
            FUZZ_CHECK(std::isfinite(e.point.x) && std::isfinite(e.point.y) && std::isfinite(e.point.z), text);
        } else {
            FUZZ_CHECK(e.scale == 0.0f || e.scale == 1.0f, text);
            scale = e.scale;
        }
    }
    FUZZ_CHECK(scale == 1.0f, "ends paused: " + text);
    for (const glm::quat& q : t.turns) FUZZ_CHECK(std::abs(glm::dot(q, q) - 1.0f) <= 1e-3f, text);
    const auto again = plk::read_replay_entry(t.encode());
    FUZZ_CHECK(again && *again == t, text + " -> " + t.encode());
    return 0;
}
