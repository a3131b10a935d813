#include "frontend/audio/audio_source.h"

#include "frontend/audio/clip_registry.h"
#include "host/world.h"

namespace sb {

AudioDevice* AudioSource::device() const { return world().services.audio; }

AudioDevice* AudioSource::myDevice() const {
    AudioDevice* d = device();
    return d && voiceDevice_ != 0 && deviceSerial(*d) == voiceDevice_ ? d : nullptr;
}

void AudioSource::play() {
    AudioDevice* d = device();
    if (!d || !isActiveAndEnabled()) return;
    if (myDevice() != d) {  // first play, or the device was replaced
        voice_ = d->createVoice(object().id());
        voiceDevice_ = deviceSerial(*d);
    }
    d->setClip(voice_, clip.clip ? clipIdFor(*d, *clip.clip) : 0);
    d->setPitch(voice_, pitch);
    d->setGain(voice_, volume);
    d->setLooping(voice_, loop);
    d->play(voice_);
}

void AudioSource::stop() {
    if (AudioDevice* d = myDevice()) d->stop(voice_);
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = myDevice();
    return d && d->isPlaying(voice_);
}

float AudioSource::clipLength() const { return clip.clip ? clip.clip->length() : 0.0f; }

void AudioSource::setPitch(float p) {
    pitch = p;
    if (AudioDevice* d = myDevice()) d->setPitch(voice_, p);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (AudioDevice* d = myDevice()) d->setGain(voice_, v);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// A disabled or inactive source falls silent, as it would in any engine; the voice goes
// back to the device and a later play takes a new one.
void AudioSource::onDisable() { release(); }
void AudioSource::onDestroy() { release(); }

void AudioSource::release() {
    if (AudioDevice* d = myDevice()) {
        d->stop(voice_);
        d->destroyVoice(voice_);
    }
    voiceDevice_ = 0;
    voice_ = 0;
}

}  // namespace sb
