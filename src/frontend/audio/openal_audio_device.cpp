/*
 * Plays clips through OpenAL, or falls back to the silent device when none opens. addClip()
 * uploads samples to an AL buffer; a voice just stores its clip and settings, and play() copies
 * them to a source from the pool. The pitch, gain and loop setters write the stored value and, if
 * the voice holds a source, the live one too. stop(), setClip() and destroyVoice() hand the source
 * back, while a sound that simply ends keeps its source until another play needs it.
 */
#include "frontend/audio/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "frontend/audio/null_audio_device.h"
#include "frontend/audio/voice_table.h"
#include "host/log.h"

namespace sb {
namespace {

class OpenAlDevice final : public AudioDevice {
public:
    // Takes over the device, context and sources, which the destructor frees. The context must
    // already be current, as AL calls act on the current one.
    OpenAlDevice(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources)
        : device_(device), context_(context) {
        for (ALuint s : sources) {
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);  // a 2D game: no distance fall-off
            slots_.push_back({s, 0, 0});
        }
    }

    ~OpenAlDevice() override {
        // AL refuses to delete a buffer still attached to a source, so the sources go first. Both
        // need the context, which in turn must go before its device is closed.
        for (const Slot& s : slots_) {
            alSourceStop(s.source);
            alDeleteSources(1, &s.source);
        }
        for (auto& [id, c] : clips_) alDeleteBuffers(1, &c.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "openal"; }

    ClipId addClip(const SoundClip& clip) override {
        std::vector<ALshort> pcm(std::max<std::size_t>(clip.samples.size(), 1), 0);
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            // 0.5 gives 16383.5, rounded to 16384; 2.0 is clamped to 1.0 and gives 32767, where
            // unclamped it would not fit 16 bits.
            pcm[i] = static_cast<ALshort>(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
        }
        ALuint buffer = 0;
        // Clears an error left by an earlier call, so the check below sees just this upload.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(ALshort)),
                     clip.sampleRate);
        if (ALenum err = alGetError(); err != AL_NO_ERROR) {
            log::warn("audio: cannot upload clip {} (AL error {:#x})", clip.name, err);
            alDeleteBuffers(1, &buffer);
            // clipIdFor() stores this 0 like any other id, so a failed clip is not uploaded again
            // at each play; it stays silent.
            return 0;
        }
        return clips_.add({buffer, clip.length()});
    }

    float clipLength(ClipId clip) const override {
        const Clip* c = clips_.find(clip);
        return c ? c->length : 0.0f;
    }

    VoiceId createVoice(std::int64_t) override { return voices_.add({}); }

    void destroyVoice(VoiceId voice) override {
        // Without this a looping source would play on with no voice left to stop it.
        if (Slot* s = slotOf(voice)) release(*s);
        voices_.remove(voice);
    }

    void setClip(VoiceId voice, ClipId clip) override {
        Voice* v = voices_.find(voice);
        if (!v) return;
        v->clip = clips_.find(clip) ? clip : 0;
        if (Slot* s = slotOf(voice)) release(*s);  // the old sound stops, as a source would
    }

    void setPitch(VoiceId voice, float pitch) override {
        Voice* v = voices_.find(voice);
        if (!v) return;
        v->pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
        if (Slot* s = slotOf(voice)) alSourcef(s->source, AL_PITCH, v->pitch);
    }

    void setGain(VoiceId voice, float gain) override {
        Voice* v = voices_.find(voice);
        if (!v) return;
        v->gain = std::max(gain, 0.0f);
        if (Slot* s = slotOf(voice)) alSourcef(s->source, AL_GAIN, v->gain);
    }

    void setLooping(VoiceId voice, bool looping) override {
        Voice* v = voices_.find(voice);
        if (!v) return;
        v->looping = looping;
        if (Slot* s = slotOf(voice)) alSourcei(s->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }

    void play(VoiceId voice) override {
        Voice* v = voices_.find(voice);
        if (!v) return;
        const Clip* clip = clips_.find(v->clip);
        if (!clip) return;
        Slot* s = slotOf(voice);
        if (!s) s = freeSlot();
        if (!s) return;
        // AL rejects a buffer change on a playing source. The settings are all written again
        // because the source may last have served another voice.
        alSourceStop(s->source);
        alSourcei(s->source, AL_BUFFER, static_cast<ALint>(clip->buffer));
        alSourcef(s->source, AL_PITCH, v->pitch);
        alSourcef(s->source, AL_GAIN, v->gain);
        alSourcei(s->source, AL_LOOPING, v->looping ? AL_TRUE : AL_FALSE);
        alSourcePlay(s->source);
        // This also takes the source from its former voice: slotOf() no longer finds one for it
        // and its isPlaying() turns false.
        s->voice = voice;
        s->started = ++serial_;
    }

    void stop(VoiceId voice) override {
        if (Slot* s = slotOf(voice)) release(*s);
    }

    bool isPlaying(VoiceId voice) const override {
        const Slot* s = slotOf(voice);
        if (!s) return false;
        ALint state = AL_STOPPED;
        alGetSourcei(s->source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    // OpenAL keeps its own time; finished sources are noticed by asking for their state in
    // isPlaying() and freeSlot().
    void update(std::uint64_t, double) override {}

private:
    struct Clip {
        ALuint buffer;
        float length;
    };
    struct Voice {
        ClipId clip = 0;
        float pitch = 1, gain = 1;
        bool looping = false;
    };
    struct Slot {
        ALuint source;
        VoiceId voice;          // the voice it is lent to, 0 when free
        std::uint64_t started;  // play serial, to find the oldest
    };

    const Slot* slotOf(VoiceId voice) const {
        // 0 marks a free slot, so looking it up would match one.
        if (voice == 0) return nullptr;
        for (const Slot& s : slots_) {
            if (s.voice == voice) return &s;
        }
        return nullptr;
    }
    // as_const picks the const overload; without it this would call itself forever.
    Slot* slotOf(VoiceId voice) { return const_cast<Slot*>(std::as_const(*this).slotOf(voice)); }

    void release(Slot& s) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        s.voice = 0;
    }

    // A free or finished source, else the one that started longest ago.
    Slot* freeSlot() {
        Slot* oldest = nullptr;
        for (Slot& s : slots_) {
            if (s.voice == 0) return &s;
            ALint state = AL_STOPPED;
            alGetSourcei(s.source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return &s;
            // With two sources started as 1 and 2 and both still playing, a third sound takes the
            // first and becomes 3, so the next one takes the second.
            if (!oldest || s.started < oldest->started) oldest = &s;
        }
        return oldest;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Slot> slots_;
    IdTable<Clip> clips_;
    IdTable<Voice> voices_;
    std::uint64_t serial_ = 0;
};

}  // namespace

std::unique_ptr<AudioDevice> openOpenAlDevice(int poolSize) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::vector<ALuint> sources;
    alGetError();
    for (int i = 0; i < poolSize; ++i) {
        ALuint s = 0;
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) break;  // the device's own limit
        sources.push_back(s);
    }
    // Also reached when poolSize is 0 or less. Refusing an empty pool here means freeSlot() has a
    // source to give.
    if (sources.empty()) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlDevice>(device, context, std::move(sources));
}

std::unique_ptr<AudioDevice> openAudioDevice() {
    if (auto device = openOpenAlDevice()) return device;
    log::warn("audio: no OpenAL device could be opened; sound is off");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace sb
