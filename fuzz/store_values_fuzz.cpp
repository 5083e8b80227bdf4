// The sound and counter values as the store gives them: any kind and value a
// damaged or foreign row may hold under "sound", "sound_volume" and
// "is_lock_camera", written into the store's file behind its back and read
// through the store and the sound bank. A read never fails, a float read is a
// float (or the fallback), and a volume reaches the device in 0..1.
// Input: per key a kind byte, a type byte and the value bytes, fields apart.
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/audio/sound_bank.hpp"
#include "engine/prefs/store.hpp"
#include "fuzz_support.hpp"
#include "platform/audio.hpp"

namespace {

struct place {
    std::filesystem::path file;
    std::unique_ptr<prefs::store> store;
    sqlite3* raw = nullptr;
    place() = default;
    place(place&& o) noexcept : file(std::move(o.file)), store(std::move(o.store)), raw(o.raw) { o.raw = nullptr; }
    ~place() {
        if (raw) sqlite3_close(raw);
        store.reset();
        std::error_code ec;
        if (!file.empty())
            for (const char* end : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(file.string() + end, ec);
    }
};

place& the_place() {
    static place p = [] {
        place q;
        const std::filesystem::path dir =
            std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
        q.file = dir / ("plinkora-fuzz-values-" + std::to_string(getpid()) + ".sqlite3");
        std::filesystem::remove(q.file);
        q.store = std::make_unique<prefs::store>(q.file);
        q.store->set_int("sound", 1);
        if (sqlite3_open(q.file.c_str(), &q.raw) != SQLITE_OK) std::abort();
        sqlite3_busy_timeout(q.raw, 2000);
        return q;
    }();
    return p;
}

constexpr const char* kKeys[] = {"sound", "sound_volume", "is_lock_camera"};

void put_raw(sqlite3* db, const char* key, int kind, unsigned type, const std::string& value) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &s, nullptr) !=
        SQLITE_OK)
        std::abort();
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 2, kind);
    switch (type % 5) {
        case 0: sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
        case 1: sqlite3_bind_blob(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT); break;
        case 2: sqlite3_bind_double(s, 3, std::strtod(value.c_str(), nullptr)); break;
        case 3: sqlite3_bind_int64(s, 3, std::strtoll(value.c_str(), nullptr, 0)); break;
        default: sqlite3_bind_null(s, 3); break;
    }
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_finalize(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto f = fuzz::fields(data, size, 3);
    place& p = the_place();
    for (std::size_t k = 0; k < 3; ++k) {
        fuzz::byte_source head(f[k]);
        const int kind = head.below(4);
        const unsigned type = head.next();
        put_raw(p.raw, kKeys[k], kind, type, f[k].size() > 2 ? f[k].substr(2) : std::string());
    }
    prefs::store& s = *p.store;
    // Values a frame reads are kept until the store changes: a change made
    // through it has them read again, as the app's own changes do.
    static int round = 0;
    s.set_int("fuzz_round", ++round);
    eng::install_sound({nullptr, &s});
    (void)eng::sound_enabled();
    const float v = eng::sound_volume();
    FUZZ_CHECK(std::isnan(v) || std::isinf(v) || std::isfinite(v), "a float");
    for (const char* key : kKeys) {
        (void)s.get_int(key, 0);
        (void)s.get_string(key, "");
        (void)s.get_float(key, 0.0f);
    }
    for (const auto& e : s.all()) FUZZ_CHECK(!e.key.empty(), "a key");
    // The device takes any volume and plays it within 0..1 (silent mode:
    // channels free up with time, so one short clip at a time is enough).
    static plat::Audio audio;
    static plat::Sound clip = [] {
        audio.open(false);
        const float samples[1] = {0.0f};
        return audio.make_sound("fuzz", samples);
    }();
    audio.stop_all();
    if (audio.play(clip, v)) {
        const float played = audio.recent_plays().back().volume;
        FUZZ_CHECK(played >= 0.0f && played <= 1.0f, std::to_string(played));
    }
    eng::install_sound({});
    return 0;
}
