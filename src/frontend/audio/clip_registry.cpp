#include "frontend/audio/clip_registry.h"

#include <string>
#include <unordered_map>

namespace sb {

namespace {

struct Entry {
    ClipId id;
    std::string name;       // a clip freed and another made at its address (tests) is
    std::size_t samples;    // told apart by these and handed over again
};

struct DeviceClips {
    std::uint64_t serial = 0;
    std::unordered_map<const SoundClip*, Entry> clips;
    VoiceId uiVoice = 0;
};

// One thread runs the program (DESIGN: no locks).
std::unordered_map<const AudioDevice*, DeviceClips>& devices() {
    static std::unordered_map<const AudioDevice*, DeviceClips> table;
    return table;
}

DeviceClips& entryFor(const AudioDevice& device) {
    static std::uint64_t nextSerial = 1;
    DeviceClips& d = devices()[&device];
    if (d.serial == 0) d.serial = nextSerial++;
    return d;
}

}  // namespace

ClipId clipIdFor(AudioDevice& device, const SoundClip& clip) {
    DeviceClips& d = entryFor(device);
    auto it = d.clips.find(&clip);
    if (it != d.clips.end() && it->second.name == clip.name && it->second.samples == clip.samples.size())
        return it->second.id;
    const ClipId id = device.addClip(clip);
    d.clips[&clip] = {id, clip.name, clip.samples.size()};
    return id;
}

VoiceId uiVoiceFor(AudioDevice& device) {
    DeviceClips& d = entryFor(device);
    if (d.uiVoice == 0) d.uiVoice = device.createVoice(0);
    return d.uiVoice;
}

std::uint64_t deviceSerial(const AudioDevice& device) { return entryFor(device).serial; }

void forgetAudioDevice(const AudioDevice* device) { devices().erase(device); }

AudioDevice::~AudioDevice() { forgetAudioDevice(this); }

}  // namespace sb
