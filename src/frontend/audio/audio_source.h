#pragma once
// A sound source on an object: one clip, a pitch (playback rate: the game plays most
// sounds at the time scale), a volume and a loop flag, played on the world's sound
// device (world().services.audio). Without a device it is silent: play does nothing,
// isPlaying is false. The source takes a device voice when it first plays and gives it
// back when it is disabled or removed; set the fields, then play(), which applies them.
#include <cstdint>

#include "host/assets.h"
#include "frontend/audio/audio_device.h"
#include "host/component.h"

namespace sb {

class AudioSource final : public Component {
public:
    ClipRef clip;
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;  // plays when enabled (at creation, and again on each enable)

    void play();   // from the start, with the current clip, pitch, volume and loop
    void stop();
    bool isPlaying() const;
    float clipLength() const;  // seconds at pitch 1 of the current clip; 0 without one

    // Change a playing sound at once (the fields alone take effect at the next play).
    void setPitch(float p);
    void setVolume(float v);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    AudioDevice* device() const;    // the world's device, or null
    AudioDevice* myDevice() const;  // the same, if `voice_` belongs to it
    void release();

    std::uint64_t voiceDevice_ = 0;  // serial of the device `voice_` belongs to (clip_registry.h)
    VoiceId voice_ = 0;
};

}  // namespace sb
