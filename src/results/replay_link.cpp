/*
 * Turns a recorded draw into a "#replay=" link and back. Writing goes from packed_fields through
 * eng::lz_pack, puts a format byte in front and a CRC-32 behind, and ends as base64url text.
 * Reading undoes this in reverse and hands over a draw only after each stage has passed: whole
 * bytes, known format, readable fields, a draw version this build runs, values that fit together.
 * The fields carry no tags, so packed_fields and unpacked_fields must keep the same order and
 * widths.
 */
#include "results/replay_link.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

#include "appearance/sz_ball_name.hpp"
#include "core/ball_numbers.hpp"
#include "core/plan_records.hpp"
#include "core/text_util.hpp"
#include "engine/core/base64url.hpp"
#include "engine/core/crc32.hpp"
#include "engine/core/lz_pack.hpp"
#include "engine/gfx/utf8.hpp"
#include "machine/tape_checks.hpp"
#include "results/li_shi_records.hpp"
#include "settings/texts/texts.hpp"

namespace plk {

namespace {

using event = draw_tape_entry::event;
using fault = link_reading::fault;

// Size of the CRC-32 at the end of the decoded bytes, which is stored lowest byte first.
constexpr std::size_t kCheckBytes = 4;
// Bit 0 of the flags byte: when set, the names and colours texts follow it.
constexpr std::uint8_t kNamesFlag = 1;
// How the ball sets are kept: their text, or (when the text is just balls in
// their usual spelling) each ball as one byte, the step from the one before.
constexpr std::uint8_t kSetsAsText = 0;
constexpr std::uint8_t kSetsAsBalls = 1;
// unpacked_fields refuses a tape with more turns than this.
constexpr int kMaxTurns = 16;

// The bits of a number and back (the web build's library has no std::bit_cast).
template <class To, class From>
To same_bits(From v) {
    // memcpy copies the bits without breaking the aliasing rules, so the sizes must match: 1.0f
    // gives 0x3F800000 as a std::uint32_t.
    static_assert(sizeof(To) == sizeof(From));
    To out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

// Appends values to one string with no padding. Fixed-width numbers are cut up by shifting, lowest
// byte first, so the result does not depend on the machine's byte order.
class byte_writer {
public:
    void u8(std::uint8_t v) { out_ += static_cast<char>(v); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            u8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<std::uint8_t>(v));
    }
    // Moves the sign into the lowest bit, so small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void signed_varint(std::int64_t v) {
        varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void f32(float v) { fixed(same_bits<std::uint32_t>(v), 4); }
    void f64(double v) { fixed(same_bits<std::uint64_t>(v), 8); }
    // The length in bytes goes first, so the text needs no end mark and may hold any character.
    void text(std::string_view s) {
        varint(s.size());
        out_.append(s);
    }
    // Floats a byte at a time, the top bytes of all first: their sign and
    // exponent repeat from one number to the next and pack to almost nothing.
    void f32_planes(const std::vector<float>& v) {
        // For 1.0f and 2.0f (0x3F800000 and 0x40000000) this writes 3F 40, then 80 00, then two
        // planes of zeros.
        for (int plane = 3; plane >= 0; --plane)
            for (float f : v) u8(static_cast<std::uint8_t>(same_bits<std::uint32_t>(f) >> (8 * plane)));
    }
    // A reference to the buffer itself, so that packed_fields can move it out.
    std::string& bytes() { return out_; }

private:
    std::string out_;
    void fixed(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads what byte_writer wrote; any read past the end, or a length longer
// than what is left, makes it fail (and every read after returns zeros).
class byte_reader {
public:
    explicit byte_reader(std::string_view in) : in_(in) {}
    bool failed() const { return failed_; }
    void fail() { failed_ = true; }
    bool at_end() const { return in_.empty(); }
    // At the end of the input this gives 0 and sets failed_, so a caller can read a run of fields
    // and ask failed() once afterwards.
    std::uint8_t u8() {
        if (in_.empty()) {
            failed_ = true;
            return 0;
        }
        const auto b = static_cast<std::uint8_t>(in_.front());
        in_.remove_prefix(1);
        return b;
    }
    // Shifts 0 to 63 allow ten bytes, enough for 64 bits. If the tenth still has its top bit set
    // the read fails, which also bounds the loop.
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64 && !failed_; shift += 7) {
            const std::uint8_t b = u8();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        failed_ = true;
        return 0;
    }
    // Undoes the writer's folding: 3 gives 1 ^ -1, which is -2.
    std::int64_t signed_varint() {
        const std::uint64_t v = varint();
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    float f32() { return same_bits<float>(static_cast<std::uint32_t>(fixed(4))); }
    double f64() { return same_bits<double>(fixed(8)); }
    std::string text() {
        const std::uint64_t n = varint();
        // Compared in 64 bits, before the cast to std::size_t, which can be narrower.
        if (failed_ || n > in_.size()) {
            failed_ = true;
            return {};
        }
        std::string s(in_.substr(0, static_cast<std::size_t>(n)));
        in_.remove_prefix(static_cast<std::size_t>(n));
        return s;
    }
    std::vector<float> f32_planes(std::size_t n) {
        // Dividing the bytes left, instead of multiplying n by 4, cannot overflow, and it keeps
        // the allocation below within the size of the input.
        if (n > in_.size() / 4) {
            failed_ = true;
            return {};
        }
        std::vector<std::uint32_t> bits(n, 0);
        for (int plane = 3; plane >= 0; --plane)
            for (std::uint32_t& b : bits) b |= static_cast<std::uint32_t>(u8()) << (8 * plane);
        std::vector<float> out;
        out.reserve(n);
        for (std::uint32_t b : bits) out.push_back(same_bits<float>(b));
        return out;
    }
    // A count of things each at least `least` bytes long: never more than fit.
    std::uint64_t count(std::size_t least) {
        // Checked before the caller loops on it. With 60 bytes left and a least of 6, counts up to
        // 11 get through; one too many fails later, when its bytes are missing. A failed reader
        // gives 0, so the caller's loop does not run.
        const std::uint64_t n = varint();
        if (n > in_.size() / least + 1) failed_ = true;
        return failed_ ? 0 : n;
    }

private:
    std::string_view in_;
    bool failed_ = false;
    std::uint64_t fixed(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(u8()) << (8 * i);
        return v;
    }
};

// The ball sets as balls, when their text is exactly what those balls give.
std::optional<std::vector<std::vector<int>>> sets_as_balls(std::string_view text) {
    std::vector<std::vector<int>> sets;
    for (const std::string& set : split(text, '_')) {
        std::vector<int> balls;
        // An empty set is kept as a set without balls, so the sets after it stay in their places.
        if (!set.empty())
            for (const std::string& item : split(set, '*')) {
                const int n = parse_int(item);
                // The number must give back the same text: "07" parses as 7 but would return as
                // "7", so such sets are kept as text.
                if (!is_ball_number(n) || std::to_string(n) != item) return std::nullopt;
                balls.push_back(n);
            }
        sets.push_back(std::move(balls));
    }
    return sets;
}

void write_ball_sets(byte_writer& w, std::string_view text) {
    const auto sets = sets_as_balls(text);
    if (!sets) {
        w.u8(kSetsAsText);
        w.text(text);
        return;
    }
    w.u8(kSetsAsBalls);
    w.varint(sets->size());
    for (const auto& set : *sets) {
        w.varint(set.size());
        // Steps start again from 0 in each set. Entries 5, 6, 4 are written as 5, 1, 254: a step
        // back wraps modulo 256.
        int before = 0;
        for (int n : set) {
            const int b = ball_entry_index(n);
            w.u8(static_cast<std::uint8_t>((b - before) & 0xFF));
            before = b;
        }
    }
}

std::string read_ball_sets(byte_reader& r) {
    const std::uint8_t how = r.u8();
    if (how == kSetsAsText) return r.text();
    if (how != kSetsAsBalls) {
        r.fail();
        return {};
    }
    std::string out;
    const std::uint64_t sets = r.count(1);
    for (std::uint64_t g = 0; g < sets && !r.failed(); ++g) {
        if (g) out += '_';
        const std::uint64_t n = r.count(1);
        int b = 0;
        for (std::uint64_t i = 0; i < n && !r.failed(); ++i) {
            // The mask undoes a wrapped step back: 6 + 254 is 260, and 260 & 0xFF is 4.
            b = (b + r.u8()) & 0xFF;
            // A byte can hold more than the last entry, so the index is checked before
            // ball_at_entry gets it.
            if (b >= ball_entry_count) {
                r.fail();
                return {};
            }
            if (i) out += '*';
            out += std::to_string(ball_at_entry(b));
        }
    }
    return out;
}

// Nothing in the bytes marks where a field starts. A field added, moved or resized here needs the
// same change in unpacked_fields, and kLinkFormat is what tells a reader that the layout is
// another one.
std::string packed_fields(const shared_draw& d) {
    byte_writer w;
    const draw_tape_entry& t = d.tape;
    w.varint(t.random.seed);
    w.varint(t.random.taken);
    w.f64(t.accumulator);
    w.signed_varint(t.force_time);
    w.varint(t.turns.size());
    for (const glm::quat& q : t.turns)
        for (float v : {q.w, q.x, q.y, q.z}) w.f32(v);
    w.text(t.plan.glasses);
    write_ball_sets(w, t.plan.ball_sets);
    w.text(t.plan.links);
    w.text(t.plan.pops);
    w.varint(t.events.size());
    long frame = 0;
    std::vector<float> numbers;
    for (const event& e : t.events) {
        // Each frame is stored as the step from the one before: 120, 120, 135 become 120, 0, 15,
        // which takes fewer bytes than whole frame numbers.
        w.signed_varint(e.frame - frame);
        frame = e.frame;
        w.u8(static_cast<std::uint8_t>(e.what));
        if (e.what == event::kind::tap) {
            // The numbers are set aside and written after the last event, so f32_planes gets them
            // together. The kind byte tells the reader how many belong to an event: three for a
            // tap, otherwise one.
            numbers.insert(numbers.end(), {e.point.x, e.point.y, e.point.z});
        } else {
            numbers.push_back(e.scale);
        }
    }
    w.f32_planes(numbers);
    w.signed_varint(t.version);
    w.text(d.result);
    w.text(d.time);
    w.u8(d.with_names ? kNamesFlag : 0);
    if (d.with_names) {
        w.text(d.names);
        w.text(d.colors);
    }
    // bytes() returns a reference, so without std::move the whole buffer would be copied.
    return std::move(w.bytes());
}

// Gives a draw only when the bytes were used up exactly and the numbers checked here were in
// range. Whether the values fit together is left to fields_fault.
std::optional<shared_draw> unpacked_fields(std::string_view bytes) {
    byte_reader r(bytes);
    shared_draw d;
    draw_tape_entry& t = d.tape;
    t.random.seed = r.varint();
    t.random.taken = r.varint();
    t.accumulator = r.f64();
    const std::int64_t force_time = r.signed_varint();
    // Checked in 64 bits, before the cast to int could change the value.
    if (force_time < -1000 || force_time > 1000) return std::nullopt;
    t.force_time = static_cast<int>(force_time);
    // Four floats of four bytes make 16 bytes a turn.
    const std::uint64_t turns = r.count(16);
    if (turns > kMaxTurns) return std::nullopt;
    for (std::uint64_t i = 0; i < turns && !r.failed(); ++i) {
        // One statement for each part fixes the order of the reads as w, x, y, z; the order in
        // which function arguments are evaluated would not be fixed.
        glm::quat q;
        q.w = r.f32();
        q.x = r.f32();
        q.y = r.f32();
        q.z = r.f32();
        t.turns.push_back(q);
    }
    t.plan.glasses = r.text();
    t.plan.ball_sets = read_ball_sets(r);
    t.plan.links = r.text();
    t.plan.pops = r.text();
    // An event takes at least 6 bytes: one for the step, one for the kind and four for a number.
    // The numbers lie behind the list but are still among the bytes left.
    const std::uint64_t events = r.count(6);
    long frame = 0;
    std::size_t numbers = 0;
    for (std::uint64_t i = 0; i < events && !r.failed(); ++i) {
        const std::int64_t step = r.signed_varint();
        // A negative step would put an event before its predecessor. Zero is allowed, for two
        // events in one frame.
        if (step < 0 || step > (std::int64_t{1} << 40)) return std::nullopt;
        event e;
        e.frame = frame + static_cast<long>(step);
        frame = e.frame;
        // The cast accepts any byte; the branches below let the three kinds they name through and
        // refuse the rest. They also add up how many floats follow the list.
        e.what = static_cast<event::kind>(r.u8());
        if (e.what == event::kind::tap) {
            numbers += 3;
        } else if (e.what == event::kind::scale_at_start || e.what == event::kind::scale_after_pointers) {
            numbers += 1;
        } else {
            return std::nullopt;
        }
        t.events.push_back(e);
    }
    const std::vector<float> values = r.f32_planes(numbers);
    std::size_t next = 0;
    for (event& e : t.events) {
        // f32_planes gives either all the numbers or none. None means the reader has failed: the
        // loop ends before indexing, and the check at the end refuses the draw.
        if (next >= values.size()) break;
        if (e.what == event::kind::tap) {
            e.point = {values[next], values[next + 1], values[next + 2]};
            next += 3;
        } else {
            e.scale = values[next++];
        }
    }
    const std::int64_t version = r.signed_varint();
    if (version < 1 || version > 1000000) return std::nullopt;
    t.version = static_cast<int>(version);
    d.result = r.text();
    d.time = r.text();
    const std::uint8_t flags = r.u8();
    // An unknown bit could stand for fields this reader has no place for, so it is refused instead
    // of ignored.
    if (flags & ~kNamesFlag) return std::nullopt;
    d.with_names = flags & kNamesFlag;
    if (d.with_names) {
        d.names = r.text();
        d.colors = r.text();
    }
    // The one place where failed reads are turned into a refusal. Bytes left over count as well,
    // since they mean the layout was not the one read here.
    if (r.failed() || !r.at_end()) return std::nullopt;
    return d;
}

// ---- What a real record holds ----

std::optional<std::string> result_fault(const shared_draw& d) {
    const plan_view plan(d.tape.plan);
    const auto glasses = split(d.result, '_');
    if (static_cast<int>(glasses.size()) != plan.draw_glass_count())
        return "its result has " + std::to_string(glasses.size()) + " glasses where its plan draws " +
               std::to_string(plan.draw_glass_count());
    for (std::size_t g = 0; g < glasses.size(); ++g) {
        if (glasses[g].empty()) continue;  // a linked glass with nothing left
        const auto balls = split(glasses[g], '*');
        // Only more balls than the glass picks is a fault; fewer pass.
        if (static_cast<int>(balls.size()) > plan.picks(static_cast<int>(g)))
            return "its result draws more balls from glass " + std::to_string(g + 1) + " than the glass picks";
        // Besides the range this checks the spelling: "07" parses as 7 but is written "7", so it
        // is refused.
        for (const std::string& b : balls)
            if (!is_ball_number(parse_int(b)) || std::to_string(parse_int(b)) != b)
                return "its result holds \"" + b + "\", which is no ball";
    }
    return std::nullopt;
}

std::optional<std::string> time_fault(std::string_view time) {
    if (time.empty()) return std::nullopt;  // a record kept before time stamps were
    const auto f = split(time, '*');
    // Lowest and highest year, month, day, hour, minute and second, in the order huo_time_date
    // writes them. Second 60 is a leap second, which std::tm allows for.
    struct range {
        int low, high;
    } const ranges[] = {{1970, 9999}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 60}};
    if (f.size() != std::size(ranges)) return std::string("its time stamp is no date and time");
    for (std::size_t i = 0; i < f.size(); ++i) {
        const int v = parse_int(f[i]);
        // Leading zeros are refused too: 2024*3*5*9*7*2 passes, 2024*03*5*9*7*2 does not.
        if (std::to_string(v) != f[i] || v < ranges[i].low || v > ranges[i].high)
            return std::string("its time stamp is no date and time");
    }
    return std::nullopt;
}

// Text passes only if decoding and encoding it again gives the same bytes.
bool well_formed_utf8(std::string_view s) { return gfx::utf8::encode(gfx::utf8::decode(s)) == s; }

// A snapshot of the record: 152 slots, a slot only for a drawn ball.
std::optional<std::string> snapshot_fault(std::string_view snapshot, const std::string& result, const char* what,
                                          bool (*entry_ok)(std::string_view)) {
    if (snapshot.empty()) return std::nullopt;  // none kept
    const auto slots = split(snapshot, li_shi_records::slot_separator);
    // Slot i belongs to ball entry i, so the count must be exact before slots and drawn can share
    // an index.
    if (slots.size() != static_cast<std::size_t>(ball_entry_count))
        return std::string("its ") + what + " hold " + std::to_string(slots.size()) + " balls, where a record holds " +
               std::to_string(ball_entry_count);
    std::vector<bool> drawn(static_cast<std::size_t>(ball_entry_count), false);
    for (const std::string& glass : split(result, '_'))
        if (!glass.empty())
            for (const std::string& b : split(glass, '*')) {
                const int e = ball_entry_index(parse_int(b));
                if (e >= 0) drawn[static_cast<std::size_t>(e)] = true;
            }
    // A drawn ball may have an empty slot, but a filled slot needs a drawn ball and an entry that
    // entry_ok accepts.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].empty()) continue;
        if (!drawn[i]) return std::string("its ") + what + " hold a ball it did not draw";
        if (!entry_ok(slots[i])) return std::string("its ") + what + " hold an entry no record can";
    }
    return std::nullopt;
}

bool name_ok(std::string_view name) {
    if (!well_formed_utf8(name) || name.find(li_shi_records::companion_separator) != std::string_view::npos)
        return false;
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, and every
    // name outside ASCII would be refused as a control character.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    // The limit counts decoded characters, not bytes: "é" is two bytes in UTF-8 but one character.
    return gfx::utf8::decode(name).size() <= static_cast<std::size_t>(kNameCharLimit);
}

// One to three lines of exactly eight hex digits each, in either case: "12AB34CD\n00FF00FF"
// passes, "12AB" does not.
bool color_entry_ok(std::string_view entry) {
    const auto parts = split(entry, '\n');
    if (parts.size() > 3) return false;
    for (const std::string& p : parts)
        if (p.size() != 8 || p.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
            return false;
    return true;
}

// Gives the first fault found. The tape comes before the result, which is measured against the
// tape's plan, and the result before the snapshots, which are measured against its balls.
std::optional<std::string> fields_fault(const shared_draw& d) {
    if (auto f = tape_checks::fault(d.tape)) return f;
    if (auto f = result_fault(d)) return f;
    if (auto f = time_fault(d.time)) return f;
    if (!d.with_names) return std::nullopt;
    if (auto f = snapshot_fault(d.names, d.result, "names", name_ok)) return f;
    return snapshot_fault(d.colors, d.result, "colours", color_entry_ok);
}

// For the exits before the format and draw version are known. Later ones fill the reading
// directly, so those numbers stay in it.
link_reading refuse(fault why, std::string detail) {
    link_reading r;
    r.why = why;
    r.detail = std::move(detail);
    return r;
}

// The 64 characters of base64url. The padding sign "=" is not among them and would end the code.
bool is_code_char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

// Layout before encoding: one format byte, the packed fields, four check bytes. The format byte
// stays outside the packing so a reader can judge it before unpacking. Gives nothing when lz_pack
// does.
std::optional<std::string> link_fragment(const shared_draw& draw) {
    const auto packed = eng::lz_pack(packed_fields(draw));
    if (!packed) return std::nullopt;
    std::string bytes(1, static_cast<char>(kLinkFormat));
    bytes += *packed;
    // The sum covers the format byte as well, so a change to it shows as damage and not as a newer
    // format.
    const std::uint32_t check = eng::crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((check >> (8 * i)) & 0xFFu);
    return std::string(kLinkMark) + eng::base64url_encode(bytes);
}

std::optional<std::string> replay_link(std::string_view address, const shared_draw& draw) {
    auto fragment = link_fragment(draw);
    if (!fragment) return std::nullopt;
    // Drops a fragment the address already has. Without a "#", find gives npos and substr keeps
    // the whole address.
    return std::string(address.substr(0, address.find('#'))) + *fragment;
}

// Looks for the mark alone, so it is also true for a damaged link; read_replay_link tells the
// difference.
bool holds_replay_link(std::string_view text) { return text.find(kLinkMark) != std::string_view::npos; }

link_reading read_replay_link(std::string_view text) {
    const std::size_t at = text.find(kLinkMark);
    if (at == std::string_view::npos) return refuse(fault::no_link, "the text holds no replay link (\"#replay=\")");
    std::string_view code = text.substr(at + kLinkMark.size());
    // The code runs to the first character no code has (a space, a full stop
    // after a pasted link); a changed character there only cuts it short,
    // which the check sum catches.
    std::size_t n = 0;
    while (n < code.size() && is_code_char(code[n])) ++n;
    code = code.substr(0, n);
    if (code.empty()) return refuse(fault::no_link, "the link has no draw after \"#replay=\"");
    const auto bytes = eng::base64url_decode(code);
    if (!bytes) return refuse(fault::damaged, "the link was changed or cut short: it is not whole");
    // Leaves at least the format byte in body. With fewer than four bytes the subtraction below
    // would wrap round.
    if (bytes->size() < 1 + kCheckBytes) return refuse(fault::damaged, "the link was cut short");
    const std::string_view body = std::string_view(*bytes).substr(0, bytes->size() - kCheckBytes);
    std::uint32_t check = 0;
    for (std::size_t i = 0; i < kCheckBytes; ++i)
        check |= static_cast<std::uint32_t>(static_cast<unsigned char>((*bytes)[body.size() + i])) << (8 * i);
    if (eng::crc32(body) != check)
        return refuse(fault::damaged, "the link was changed or cut short: its check sum does not match");
    link_reading r;
    r.format = static_cast<unsigned char>(body[0]);
    // Judged before unpacking, because the bytes behind another format number may be laid out
    // differently.
    if (r.format != kLinkFormat) {
        r.why = fault::newer_format;
        r.detail = "the link is of format " + std::to_string(r.format) + ", which a newer Plinkora makes (this one reads " +
                   std::to_string(kLinkFormat) + ")";
        return r;
    }
    const auto fields = eng::lz_unpack(body.substr(1));
    // Packing that cannot be undone and fields that cannot be read end in the same refusal.
    auto draw = fields ? unpacked_fields(*fields) : std::nullopt;
    if (!draw) {
        r.why = fault::impossible;
        r.detail = "the link's draw cannot be read";
        return r;
    }
    // Set before the checks below, so a refused reading still carries the version for
    // link_fault_text.
    r.draw_version = draw->tape.version;
    // Comes before fields_fault, so a draw of another version is reported as such and not as
    // impossible.
    if (!draw->tape.replayable()) {
        r.why = fault::other_draw_version;
        r.detail = "the draw was recorded with draw version " + std::to_string(r.draw_version) +
                   ", which this build does not run (it draws with version " + std::to_string(kDrawVersion) +
                   "): its replay would give other balls";
        return r;
    }
    if (auto f = fields_fault(*draw)) {
        r.why = fault::impossible;
        r.detail = "the link holds a draw no real draw can make: " + *f;
        return r;
    }
    r.draw = std::move(draw);
    return r;
}

// The keys name entries of the translated texts. There is no default case, so compilers can warn
// when a new fault is not handled; none falls through to the empty string.
const char* link_fault_key(link_reading::fault why) {
    switch (why) {
        case fault::none: break;
        case fault::no_link: return "link_not_a_link";
        case fault::damaged: return "link_damaged";
        case fault::newer_format: return "link_newer_format";
        case fault::other_draw_version: return "link_other_version";
        case fault::impossible: return "link_impossible";
    }
    return "";
}

std::string link_fault_text(const link_reading& reading) {
    if (reading.ok()) return {};
    // The user sees the translated text for the fault, with the draw version as its number. The
    // English detail is not part of it.
    return txt_n(link_fault_key(reading.why), reading.draw_version);
}

}  // namespace plk
