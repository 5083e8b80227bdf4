/*
 * A text is submitted to the synthesizer and queued under the id it returns; each pump matches
 * finished samples to the queue by id and then plays from the front. The synthesizer may finish
 * texts in any order, but only a ready front item can start, so the order asked for is kept.
 */
#include "engine/audio/speech_queue.hpp"

#include <algorithm>

#include "engine/audio/sound_bank.hpp"
#include "engine/prefs/store.hpp"
#include "platform/speech.hpp"

namespace eng {

bool speech_switched_on() {
    auto* p = sound_service().prefs;
    // No store means off, the reverse of the sound switch.
    if (!p) return false;
    if (p->get_int(kSpeechKey, 0) != 0) return true;
    // Scripts and --set store texts.
    const std::string s = p->get_string(kSpeechKey, "");
    return !s.empty() && s != "0";
}

bool speech_allowed() { return speech_switched_on() && sound_enabled() && !sound_suspended(); }

SpeechQueue& speech_queue() {
    static SpeechQueue q;
    return q;
}

void SpeechQueue::say(std::string voice, std::string text) {
    if (!speech_allowed() || text.empty()) return;
    Item it;
    // Copied first, because the submit below moves the text away.
    it.text = text;
    it.id = plat::Speech::get().submit(std::move(voice), std::move(text));
    items_.push_back(std::move(it));
}

void SpeechQueue::pump() {
    if (items_.empty()) return;
    for (auto& r : plat::Speech::get().take_finished()) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.id == r.id; });
        if (it == items_.end()) continue;  // cleared while it was being spoken
        it->ready = true;
        it->ok = r.ok;
        it->mono = std::move(r.mono);
    }
    auto* device = sound_service().device;
    if (device) device->collect();
    while (!items_.empty() && items_.front().ready) {
        // The ready text stays at the front and is tried again on the next pump.
        if (device && playing_ && device->is_playing(playing_)) return;
        Item item = std::move(items_.front());
        items_.pop_front();
        // A dropped text does not use up the frame: the loop goes straight on to the next ready
        // one.
        if (!item.ok || !device || !speech_allowed()) continue;
        const plat::Sound sound = device->make_sound("speech", item.mono);
        playing_ = device->play_voice(sound, sound_volume());
        // Released whether or not the play started, so a refused one leaves no sound behind.
        device->release_sound(sound);
        if (!playing_) continue;
        ++spoken_;
        texts_.push_back(std::move(item.text));
        if (texts_.size() > 64) texts_.pop_front();
        return;
    }
}

void SpeechQueue::clear() {
    items_.clear();
    // With the handle gone, the next ready text no longer waits for the voice started before.
    playing_ = {};
    spoken_ = 0;
    texts_.clear();
}

void SpeechPlayer::awake() { speech_queue().clear(); }
void SpeechPlayer::update() { speech_queue().pump(); }
void SpeechPlayer::on_destroy() { speech_queue().clear(); }

}  // namespace eng
