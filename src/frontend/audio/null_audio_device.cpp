/*
 * Simulates playback by arithmetic alone, with voices and clips held in id tables. A voice is
 * given its clip and settings, play() logs the call and lists the voice in sounding_, and update()
 * moves the listed voices along and drops those that have ended or been stopped. The frame passed
 * to update() also stamps the plays that follow it.
 */
#include "frontend/audio/null_audio_device.h"

#include <algorithm>
#include <cmath>

namespace sb {

ClipId NullAudioDevice::addClip(const SoundClip& clip) { return clips_.add({clip.name, clip.length()}); }

float NullAudioDevice::clipLength(ClipId clip) const {
    const Clip* c = clips_.find(clip);
    return c ? static_cast<float>(c->length) : 0.0f;
}

VoiceId NullAudioDevice::createVoice(std::int64_t objectId) { return voices_.add(Voice{objectId}); }
void NullAudioDevice::destroyVoice(VoiceId voice) {
    // sounding_ holds bare pointers into the table, so the voice must leave it before it is
    // removed, or update() would follow a dangling pointer.
    if (Voice* v = voices_.find(voice); v && v->sounding) std::erase(sounding_, v);
    voices_.remove(voice);
}

void NullAudioDevice::setClip(VoiceId voice, ClipId clip) {
    if (Voice* v = voices_.find(voice)) {
        v->clip = clips_.find(clip) ? clip : 0;
        v->playing = false;
    }
}

void NullAudioDevice::setPitch(VoiceId voice, float pitch) {
    if (Voice* v = voices_.find(voice)) v->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}
void NullAudioDevice::setGain(VoiceId voice, float gain) {
    if (Voice* v = voices_.find(voice)) v->gain = std::max(gain, 0.0f);
}
void NullAudioDevice::setLooping(VoiceId voice, bool looping) {
    if (Voice* v = voices_.find(voice)) v->looping = looping;
}

void NullAudioDevice::play(VoiceId voice) {
    Voice* v = voices_.find(voice);
    if (!v) return;
    const Clip* c = clips_.find(v->clip);
    if (plays_.size() >= kMaxPlays) {
        plays_.erase(plays_.begin(), plays_.begin() + kMaxPlays / 2);
        droppedPlays_ += kMaxPlays / 2;
    }
    plays_.push_back({frame_, v->objectId, c ? c->name : std::string(), v->pitch});
    v->position = 0;
    v->length = c ? c->length : 0;
    v->playing = v->length > 0;
    // A voice stopped and played again before the next update() is still listed; a second entry
    // would advance it twice as fast.
    if (v->playing && !v->sounding) {
        v->sounding = true;
        sounding_.push_back(v);
    }
}

void NullAudioDevice::stop(VoiceId voice) {
    if (Voice* v = voices_.find(voice)) v->playing = false;
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
    const Voice* v = voices_.find(voice);
    return v && v->playing;
}

void NullAudioDevice::update(std::uint64_t frame, double realSeconds) {
    frame_ = frame;
    // Written so that NaN is refused as well as zero and negative time.
    if (!(realSeconds > 0)) return;
    std::erase_if(sounding_, [&](Voice* v) {
        if (v->playing) {
            v->position += realSeconds * v->pitch;
            if (v->position >= v->length) {
                // Keeps the overshoot: in a 2 second clip, position 2.5 becomes 0.5.
                if (v->looping) v->position = std::fmod(v->position, v->length);
                else v->playing = false;
            }
        }
        v->sounding = v->playing;
        return !v->playing;
    });
}

int NullAudioDevice::playingCount() const {
    int n = 0;
    for (const auto& [id, v] : voices_) n += v.playing ? 1 : 0;
    return n;
}

}  // namespace sb
