#pragma once
// Sound effects through SDL_mixer. With no usable audio device the app keeps
// running silently: plays are still started, timed and counted, so logic and
// tests that wait for a sound behave the same either way.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace plat {

inline constexpr int kAudioRate = 44100;

// A clip known to Audio; valid until Audio closes.
struct Sound {
    std::uint32_t id = 0;  // 0 = none
    explicit operator bool() const { return id != 0; }
};

struct PlayHandle {
    int channel = -1;
    std::uint64_t serial = 0;  // 0 = the play never started
    explicit operator bool() const { return serial != 0; }
};

struct PlayRecord {
    std::string sound{};
    float volume = 1.0f;
    float pitch = 1.0f;
};

// The mixer's own sample format, as the device was opened.
struct DeviceFormat {
    int rate = 0;
    std::uint16_t format = 0;  // SDL audio format
    int channels = 0;
};

class Audio {
public:
    static constexpr int kChannels = 32;       // many balls hit at once
    // One more channel, only for spoken texts, so a glass full of clacks never
    // takes the voice's place; one text at a time.
    static constexpr int kVoiceChannel = kChannels;
    static constexpr std::size_t kKeptRecords = 256;

    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // 44100 Hz stereo 16-bit. False means silent mode; the object stays usable.
    // use_device = false goes silent without trying. Counts start afresh here
    // and stay readable after close().
    bool open(bool use_device = true);
    void close();
    bool silent() const { return !device_open_; }

    // Mono float samples at 44100 Hz, converted once to the device format.
    Sound make_sound(std::string name, std::span<const float> mono);
    double length_seconds(Sound sound) const;
    // A clip made for one play (a spoken text): freed once nothing plays it,
    // checked here and on every collect(). Its id then names no clip.
    void release_sound(Sound sound);
    void collect();
    // Clips alive now (released ones that still play included).
    std::size_t clip_count() const;
    // The same clip `pitch` times higher and 1/pitch as long, resampled from its
    // PCM once and kept (one copy per clip and pitch, to a thousandth) until
    // close. Pitch is held to 0.25..4; 1 (or a bad value) gives the clip itself.
    Sound pitched(Sound sound, float pitch);
    float pitch_of(Sound sound) const;
    // The clip's samples in the device format (empty in silent mode).
    std::span<const std::uint8_t> pcm(Sound sound) const;
    // What the mixer reports; zeros when no device is open.
    DeviceFormat device_format() const;

    // volume 0..1 (clamped). A dropped play (unknown sound, every channel
    // busy) returns an empty handle and is not counted.
    PlayHandle play(Sound sound, float volume = 1.0f);
    // On the voice channel; refused while a text still plays there.
    PlayHandle play_voice(Sound sound, float volume = 1.0f);
    bool is_playing(PlayHandle handle) const;
    void stop_all();

    std::uint64_t sounds_started() const { return started_; }
    // The most recent plays, oldest first, at most kKeptRecords.
    const std::deque<PlayRecord>& recent_plays() const { return records_; }

private:
    struct Clip {
        std::string name;
        float pitch = 1.0f;
        double seconds = 0.0;
        std::vector<std::uint8_t> pcm;  // device format; Mix_Chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        std::uint64_t serial = 0;
        const Clip* clip = nullptr;
        std::chrono::steady_clock::time_point ends{};  // silent mode only
    };
    const Clip* clip(Sound sound) const;
    PlayHandle start(Sound sound, float volume, bool voice);
    bool convert(Clip& clip, std::span<const float> mono) const;
    int silent_channel() const;

    bool device_open_ = false;
    bool audio_started_ = false;
    std::vector<std::unique_ptr<Clip>> clips_;  // by id - 1; a freed clip leaves its slot empty
    std::vector<std::uint32_t> releasing_;
    std::map<std::pair<std::uint32_t, long>, Sound> pitched_;
    std::vector<Channel> channels_ = std::vector<Channel>(kChannels + 1);
    std::uint64_t next_serial_ = 1;
    std::uint64_t started_ = 0;
    std::deque<PlayRecord> records_;
};

}  // namespace plat
