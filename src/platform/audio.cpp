/*
 * Keeps clips in the output format and plays them on mixer channels, or just times them when no
 * device is open. make_sound() and pitched() add clips to one table, and a Sound is a position in
 * it. start() picks a channel and notes the clip, a fresh serial and the end time, which
 * is_playing() and collect() read later. The table's slots are never reused before close(), so an
 * id cannot come to mean another clip.
 */
#include "platform/audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/resample.hpp"

namespace plat {

namespace {
using Clock = std::chrono::steady_clock;
}

Audio::~Audio() { close(); }

bool Audio::open(bool use_device) {
    // Closing first makes a second open() possible, but it also drops the clips, so sounds made
    // earlier have to be made again.
    close();
    started_ = 0;
    records_.clear();
    if (!use_device) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "plinkora: no audio (%s); running silent\n", SDL_GetError());
        return false;
    }
    // Recorded apart from device_open_, since the subsystem can be up while the device fails to
    // open; each needs its own shutdown.
    audio_started_ = true;
    // No format changes allowed: SDL converts for the hardware, so clips are
    // converted once to exactly this format.
    if (Mix_OpenAudioDevice(kAudioRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::fprintf(stderr, "plinkora: no audio device (%s); running silent\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_started_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels + 1);  // the last one is the voice's
    device_open_ = true;
    return true;
}

void Audio::close() {
    // The order matters: playback stops before the chunks go, and the chunks go before the mixer
    // closes. Mix_FreeChunk leaves the samples alone here, because Mix_QuickLoad_RAW only borrowed
    // them from the clip's pcm.
    if (device_open_) {
        Mix_HaltChannel(-1);
        for (auto& c : clips_)
            if (c && c->chunk) Mix_FreeChunk(c->chunk);
        Mix_CloseAudio();
        device_open_ = false;
    }
    if (audio_started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audio_started_ = false;
    }
    clips_.clear();
    releasing_.clear();
    pitched_.clear();
    channels_.assign(kChannels + 1, Channel{});
}

// One second of input, 44100 samples, becomes about 176400 bytes: two channels of two bytes each.
bool Audio::convert(Clip& c, std::span<const float> mono) const {
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, kAudioRate, AUDIO_S16SYS, 2, kAudioRate);
    if (!stream) return false;
    // The flush pushes out samples the stream still holds back; without it the end of the clip
    // could be missing.
    bool ok = SDL_AudioStreamPut(stream, mono.data(), int(mono.size_bytes())) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        c.pcm.resize(std::size_t(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, c.pcm.data(), int(c.pcm.size()));
        ok = got >= 0;
        if (ok) c.pcm.resize(std::size_t(got));
    }
    SDL_FreeAudioStream(stream);
    if (!ok || c.pcm.empty()) return false;
    // The chunk keeps a raw pointer into pcm, so pcm must not be resized or replaced while the
    // chunk exists.
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), Uint32(c.pcm.size()));
    return c.chunk != nullptr;
}

Sound Audio::make_sound(std::string name, std::span<const float> mono) {
    if (mono.empty()) return Sound{};
    auto c = std::make_unique<Clip>();
    c->name = std::move(name);
    c->seconds = double(mono.size()) / kAudioRate;
    // In silent mode the clip gets just its name and length, which is enough to time plays.
    if (device_open_ && !convert(*c, mono)) {
        std::fprintf(stderr, "plinkora: cannot convert sound %s: %s\n", c->name.c_str(), SDL_GetError());
        return Sound{};
    }
    clips_.push_back(std::move(c));
    // The id is the size after the push, so the first clip gets 1 and 0 stays free for "none".
    return Sound{std::uint32_t(clips_.size())};
}

// A freed clip's id is in range but finds an empty slot, so callers get null for it as for an
// unknown id.
const Audio::Clip* Audio::clip(Sound sound) const {
    if (sound.id == 0 || sound.id > clips_.size()) return nullptr;
    return clips_[sound.id - 1].get();
}

double Audio::length_seconds(Sound sound) const {
    const Clip* c = clip(sound);
    return c ? c->seconds : 0.0;
}

void Audio::release_sound(Sound sound) {
    if (!clip(sound)) return;
    releasing_.push_back(sound.id);
    collect();
}

void Audio::collect() {
    const auto now = Clock::now();
    // A clip stays on the list while a channel still plays it. Otherwise the channels forget it
    // before it is freed, so none keeps a dangling pointer, and its table slot is emptied rather
    // than erased to keep later ids valid.
    std::erase_if(releasing_, [&](std::uint32_t id) {
        const Clip* c = clips_[id - 1].get();
        for (std::size_t i = 0; i < channels_.size(); ++i) {
            const Channel& slot = channels_[i];
            if (slot.clip != c) continue;
            const bool playing = device_open_ ? Mix_Playing(int(i)) != 0 : slot.ends > now;
            if (playing) return false;
        }
        for (Channel& slot : channels_)
            if (slot.clip == c) slot.clip = nullptr;
        if (c->chunk) Mix_FreeChunk(c->chunk);
        clips_[id - 1].reset();
        return true;
    });
}

std::size_t Audio::clip_count() const {
    return std::size_t(std::count_if(clips_.begin(), clips_.end(), [](const auto& c) { return c != nullptr; }));
}

float Audio::pitch_of(Sound sound) const {
    const Clip* c = clip(sound);
    return c ? c->pitch : 1.0f;
}

std::span<const std::uint8_t> Audio::pcm(Sound sound) const {
    const Clip* c = clip(sound);
    return c ? std::span<const std::uint8_t>(c->pcm) : std::span<const std::uint8_t>();
}

DeviceFormat Audio::device_format() const {
    DeviceFormat f;
    if (!device_open_) return f;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return {};
    return DeviceFormat{rate, format, channels};
}

Sound Audio::pitched(Sound sound, float pitch) {
    const Clip* src = clip(sound);
    if (!src || !std::isfinite(pitch)) return sound;
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    // The key is in thousandths: 1.2344 and 1.2341 both give 1234 and share one copy, while 0.9999
    // rounds to 1000 and returns the clip itself.
    const long step = std::lround(double(pitch) * 1000.0);
    if (step == 1000) return sound;
    const auto key = std::make_pair(sound.id, step);
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second;

    auto c = std::make_unique<Clip>();
    c->name = src->name;
    // Pitches multiply when the source is itself a pitched copy: 2 applied to a 1.5 clip is
    // reported as 3.
    c->pitch = float(double(step) / 1000.0) * src->pitch;
    const double p = double(step) / 1000.0;
    c->seconds = src->seconds / p;
    if (device_open_) {
        const DeviceFormat f = device_format();
        const std::size_t frame_bytes = std::size_t(SDL_AUDIO_BITSIZE(f.format) / 8) * std::size_t(std::max(f.channels, 1));
        c->pcm = resample_pcm(src->pcm, f.format, f.channels, p);
        // This must come before the division below: if the mixer query failed, the format is all
        // zeros and frame_bytes is 0.
        if (c->pcm.empty() || f.rate <= 0) return sound;
        // The length comes from the frames really produced; 16-bit stereo has 4 bytes a frame, so
        // 88200 bytes at 44100 Hz last 0.5 s.
        c->seconds = double(c->pcm.size() / frame_bytes) / f.rate;
        c->chunk = Mix_QuickLoad_RAW(c->pcm.data(), Uint32(c->pcm.size()));
        if (!c->chunk) return sound;
    }
    clips_.push_back(std::move(c));
    const Sound made{std::uint32_t(clips_.size())};
    pitched_[key] = made;
    return made;
}

int Audio::silent_channel() const {
    const auto now = Clock::now();
    // The loop stops short of the voice channel. A channel that was never used has the clock's
    // epoch as its end and so counts as free.
    for (int i = 0; i < kChannels; ++i)
        if (channels_[std::size_t(i)].ends <= now) return i;
    return -1;
}

PlayHandle Audio::play(Sound sound, float volume) { return start(sound, volume, false); }

PlayHandle Audio::play_voice(Sound sound, float volume) { return start(sound, volume, true); }

PlayHandle Audio::start(Sound sound, float volume, bool voice) {
    const Clip* c = clip(sound);
    if (!c) return PlayHandle{};
    // A NaN or infinite volume plays as 0, since clamping would let NaN through.
    volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;

    int ch = -1;
    if (voice) {
        // With ch already set, both channel searches below are skipped.
        ch = kVoiceChannel;
        const bool busy = device_open_ ? Mix_Playing(ch) != 0 : channels_[std::size_t(ch)].ends > Clock::now();
        if (busy) return PlayHandle{};
    }
    if (device_open_) {
        // Pick an idle channel ourselves so its volume is set before it starts.
        for (int i = 0; i < kChannels && ch < 0; ++i)
            if (!Mix_Playing(i)) ch = i;
        if (ch < 0) return PlayHandle{};
        // Half volume becomes 64 of the mixer's 128.
        Mix_Volume(ch, int(std::lround(volume * MIX_MAX_VOLUME)));
        if (Mix_PlayChannel(ch, c->chunk, 0) < 0) return PlayHandle{};
    } else if (ch < 0) {
        ch = silent_channel();
        if (ch < 0) return PlayHandle{};
    }

    Channel& slot = channels_[std::size_t(ch)];
    // Each play gets a new serial, so an old handle stops matching once its channel is taken
    // again.
    slot.serial = next_serial_++;
    slot.clip = c;
    slot.ends = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(c->seconds));

    ++started_;
    records_.push_back(PlayRecord{c->name, volume, c->pitch});
    if (records_.size() > kKeptRecords) records_.pop_front();
    return PlayHandle{ch, slot.serial};
}

bool Audio::is_playing(PlayHandle h) const {
    if (!h || h.channel < 0 || h.channel > kVoiceChannel) return false;
    const Channel& slot = channels_[std::size_t(h.channel)];
    if (slot.serial != h.serial) return false;  // the channel moved on to another play
    if (device_open_) return Mix_Playing(h.channel) != 0;
    return Clock::now() < slot.ends;
}

void Audio::stop_all() {
    if (device_open_) Mix_HaltChannel(-1);
    // In silent mode an end time at the epoch makes running plays count as finished at once.
    for (Channel& slot : channels_) slot.ends = Clock::time_point{};
}

}  // namespace plat
