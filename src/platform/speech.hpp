#pragma once
// Text to speech with espeak-ng, off the caller's thread: one worker owns the
// synthesizer (it keeps global state and is not thread-safe), takes texts in
// the order they come and hands back mono float samples at kAudioRate, ready
// for Audio::make_sound. Nothing here waits except wait_for.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

struct SpeechResult {
    std::uint64_t id = 0;
    bool ok = false;          // false: the voice or the synthesizer failed
    std::vector<float> mono;  // kAudioRate, -1..1
};

class Speech {
public:
    // The one synthesizer of the process; its worker starts with the first text.
    static Speech& get();
    ~Speech();
    Speech(const Speech&) = delete;
    Speech& operator=(const Speech&) = delete;

    // Queues a text in an espeak-ng voice ("en", "cmn", "ja", "yue"); returns its id.
    std::uint64_t submit(std::string voice, std::string text);
    // What finished since the last call, in the order submitted.
    std::vector<SpeechResult> take_finished();
    // Blocks until `id` is done and returns it (tests and tools, never a frame).
    SpeechResult wait_for(std::uint64_t id);
    // Texts queued or being spoken.
    std::size_t busy() const;

private:
    Speech() = default;
    struct Job {
        std::uint64_t id;
        std::string voice, text;
    };
    void run();
    SpeechResult speak(const Job& job);

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::vector<SpeechResult> done_;
    std::uint64_t next_id_ = 1;
    std::size_t in_flight_ = 0;
    bool stop_ = false;
    std::thread worker_;
    int rate_ = 0;  // the synthesizer's own sample rate; 0 before it starts, -1 when it cannot
};

}  // namespace plat
