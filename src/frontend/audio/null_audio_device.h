#pragma once
// A silent device for tests and machines without sound. It records every play and
// keeps each voice's position in its clip, advanced by update() at the voice's pitch,
// so "a clip played at pitch 0.5 lasts twice as long" holds as it would on hardware.
// The record is bounded for long headless runs: once it holds kMaxPlays, the older half
// is dropped (and counted), so it keeps at least the latest kMaxPlays / 2 plays.
#include <string>
#include <vector>

#include "frontend/audio/audio_device.h"
#include "frontend/audio/voice_table.h"

namespace sb {

class NullAudioDevice final : public AudioDevice {
public:
    struct Play {
        std::uint64_t frame;
        std::int64_t objectId;
        std::string clip;  // clip name, empty when the voice had none
        float pitch;
    };

    static constexpr std::size_t kMaxPlays = 8192;  // a power of two: the vector never outgrows it

    const char* name() const override { return "null"; }
    ClipId addClip(const SoundClip& clip) override;
    float clipLength(ClipId clip) const override;
    VoiceId createVoice(std::int64_t objectId) override;
    void destroyVoice(VoiceId voice) override;
    void setClip(VoiceId voice, ClipId clip) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setGain(VoiceId voice, float gain) override;
    void setLooping(VoiceId voice, bool looping) override;
    void play(VoiceId voice) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void update(std::uint64_t frame, double realSeconds) override;

    const std::vector<Play>& plays() const { return plays_; }
    std::uint64_t droppedPlays() const { return droppedPlays_; }
    void clearPlays() { plays_.clear(); }
    int playingCount() const;

private:
    struct Clip {
        std::string name;
        double length;
    };
    struct Voice {
        std::int64_t objectId;
        ClipId clip = 0;
        float pitch = 1, gain = 1;
        bool looping = false, playing = false;
        bool sounding = false;  // in sounding_
        double position = 0;    // seconds into the clip
        double length = 0;      // of the clip, as of the last play
    };

    IdTable<Clip> clips_;
    IdTable<Voice> voices_;
    // The voices played since they last stopped, which update() advances; one stopped
    // meanwhile leaves at the next update. A scene has a voice for every sound source and
    // few of them play at a time. (The table keeps a voice in place until it is destroyed.)
    std::vector<Voice*> sounding_;
    std::vector<Play> plays_;
    std::uint64_t droppedPlays_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace sb
