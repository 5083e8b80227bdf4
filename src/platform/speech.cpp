/*
 * Turns texts into samples with espeak-ng on one worker thread. submit queues a job under the
 * mutex, the worker synthesizes it with the lock released, and the result waits in a shared list
 * until take_finished or wait_for removes it, so each result is handed out once. The worker and
 * the waiters sleep on the same condition variable, which is why every wake-up notifies all.
 */
#include "platform/speech.hpp"

#include <algorithm>
#include <cstdio>

#include <SDL.h>
#include <espeak-ng/speak_lib.h>

#include "platform/audio.hpp"

namespace plat {

namespace {

// The synthesizer's callback runs on the worker, inside espeak_Synth.
thread_local std::vector<short>* g_samples = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
    // The speech arrives in successive chunks, so each is appended; a null wav marks the end and
    // adds nothing.
    if (wav && count > 0 && g_samples) g_samples->insert(g_samples->end(), wav, wav + count);
    return 0;  // go on
}

// The synthesizer's rate to the mixer's, as float.
std::vector<float> to_mixer_rate(const std::vector<short>& in, int rate) {
    std::vector<float> f(in.size());
    std::transform(in.begin(), in.end(), f.begin(), [](short s) { return static_cast<float>(s) / 32768.0f; });
    if (rate == kAudioRate || f.empty()) return f;
    std::vector<float> out;
    SDL_AudioStream* s = SDL_NewAudioStream(AUDIO_F32SYS, 1, rate, AUDIO_F32SYS, 1, kAudioRate);
    if (!s) return out;
    // The flush releases the tail the converter still holds back; without it the end of the speech
    // would be missing from the available count.
    if (SDL_AudioStreamPut(s, f.data(), static_cast<int>(f.size() * sizeof(float))) == 0 &&
        SDL_AudioStreamFlush(s) == 0) {
        out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(s)) / sizeof(float));
        const int got = SDL_AudioStreamGet(s, out.data(), static_cast<int>(out.size() * sizeof(float)));
        // A failed read gives a negative count and so an empty result, which speak reports as not
        // ok.
        out.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    }
    SDL_FreeAudioStream(s);
    return out;
}

}  // namespace

Speech& Speech::get() {
    static Speech s;
    return s;
}

Speech::~Speech() {
    {
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
    }
    cv_.notify_all();
    // Waits for the text being spoken to finish; texts still queued are dropped, as run tests
    // stop_ before taking a job.
    if (worker_.joinable()) worker_.join();
}

std::uint64_t Speech::submit(std::string voice, std::string text) {
    std::lock_guard<std::mutex> l(m_);
    const std::uint64_t id = next_id_++;
    jobs_.push_back(Job{id, std::move(voice), std::move(text)});
    ++in_flight_;
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    cv_.notify_all();
    return id;
}

std::vector<SpeechResult> Speech::take_finished() {
    std::lock_guard<std::mutex> l(m_);
    std::vector<SpeechResult> out;
    out.swap(done_);
    return out;
}

SpeechResult Speech::wait_for(std::uint64_t id) {
    std::unique_lock<std::mutex> l(m_);
    for (;;) {
        auto it = std::find_if(done_.begin(), done_.end(), [id](const SpeechResult& r) { return r.id == id; });
        if (it != done_.end()) {
            SpeechResult r = std::move(*it);
            done_.erase(it);
            return r;
        }
        // An id not yet issued has no job behind it, so it fails at once instead of waiting.
        if (id >= next_id_) return SpeechResult{id, false, {}};
        cv_.wait(l);
    }
}

std::size_t Speech::busy() const {
    std::lock_guard<std::mutex> l(m_);
    return in_flight_;
}

void Speech::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> l(m_);
            cv_.wait(l, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        SpeechResult r = speak(job);
        {
            std::lock_guard<std::mutex> l(m_);
            done_.push_back(std::move(r));
            // Drops in the same locked step that stores the result, so when busy() returns 0 no
            // result is still on its way.
            --in_flight_;
        }
        cv_.notify_all();
    }
    // Runs on the thread that initialized the synthesizer, and only if that succeeded.
    if (rate_ > 0) espeak_Terminate();
}

SpeechResult Speech::speak(const Job& job) {
    SpeechResult r{job.id, false, {}};
    if (rate_ == 0) {
        // Synchronous: every sample reaches the callback before espeak_Synth returns.
        rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate_ <= 0) {
            // Remembered for good: later texts fail at once and the start is not tried again.
            rate_ = -1;
            std::fprintf(stderr, "plinkora: espeak-ng did not start; nothing is spoken\n");
        } else {
            espeak_SetSynthCallback(collect);
        }
    }
    if (rate_ < 0) return r;
    if (espeak_SetVoiceByName(job.voice.c_str()) != EE_OK) {
        std::fprintf(stderr, "plinkora: espeak-ng has no voice %s\n", job.voice.c_str());
        return r;
    }
    std::vector<short> samples;
    g_samples = &samples;
    // The size counts the terminating null, hence the + 1.
    const espeak_ERROR e = espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                        nullptr, nullptr);
    g_samples = nullptr;
    if (e != EE_OK) return r;
    r.mono = to_mixer_rate(samples, rate_);
    r.ok = !r.mono.empty();
    return r;
}

}  // namespace plat
