#pragma once
// Where sound sources play. A voice is one sound source of one object: it holds a clip,
// a pitch (playback rate; the game plays most sounds at the time scale), a gain and a
// loop flag. Clips are handed to the device once, at start.
//
// Ids are never reused while the device lives, so a stale id is simply ignored.
#include <cstdint>
#include <memory>

#include "assets/sound_clip.h"

namespace sb {

using ClipId = std::uint32_t;   // 0: no clip
using VoiceId = std::uint32_t;  // 0: no voice

constexpr float kMinPitch = 0.01f, kMaxPitch = 16.0f;

class AudioDevice {
public:
    virtual ~AudioDevice();  // forgets the clips handed to it (clip_registry.h)
    virtual const char* name() const = 0;

    virtual ClipId addClip(const SoundClip& clip) = 0;  // the device copies what it needs
    virtual float clipLength(ClipId clip) const = 0;    // seconds at pitch 1, 0 if unknown

    // `objectId` names the owning object in the device's records; it is not interpreted.
    virtual VoiceId createVoice(std::int64_t objectId) = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    virtual void setClip(VoiceId voice, ClipId clip) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;  // clamped to [kMinPitch, kMaxPitch]
    virtual void setGain(VoiceId voice, float gain) = 0;
    virtual void setLooping(VoiceId voice, bool looping) = 0;
    virtual void play(VoiceId voice) = 0;  // from the start, also when already playing
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;

    // At the start of each frame: its number (plays are recorded under it) and the real,
    // unscaled seconds since the previous call (pitch already carries the time scale).
    virtual void update(std::uint64_t frame, double realSeconds) = 0;
};

// OpenAL Soft when a device opens, else the null device (logged once).
std::unique_ptr<AudioDevice> openAudioDevice();

}  // namespace sb
