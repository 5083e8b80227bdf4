// A page has no espeak-ng: texts are taken and come back unspoken at once, as
// from a synthesizer without the voice, and the app says nothing.
#include "platform/speech.hpp"

namespace plat {

Speech& Speech::get() {
    static Speech s;
    return s;
}

Speech::~Speech() = default;

std::uint64_t Speech::submit(std::string, std::string) {
    std::lock_guard lock(m_);
    const std::uint64_t id = next_id_++;
    done_.push_back(SpeechResult{id, false, {}});
    return id;
}

std::vector<SpeechResult> Speech::take_finished() {
    std::lock_guard lock(m_);
    return std::exchange(done_, {});
}

SpeechResult Speech::wait_for(std::uint64_t id) {
    std::lock_guard lock(m_);
    for (auto it = done_.begin(); it != done_.end(); ++it)
        if (it->id == id) {
            SpeechResult r = std::move(*it);
            done_.erase(it);
            return r;
        }
    return SpeechResult{id, false, {}};
}

std::size_t Speech::busy() const {
    std::lock_guard lock(m_);
    return in_flight_;  // nothing is ever being spoken
}

void Speech::run() { stop_ = true; }

SpeechResult Speech::speak(const Job& job) {
    rate_ = -1;  // no synthesizer
    return SpeechResult{job.id, false, {}};
}

}  // namespace plat
