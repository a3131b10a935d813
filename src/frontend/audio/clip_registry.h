#pragma once
// Which clips each sound device has been handed. Content clips live for the whole
// program and are handed to a device once, the first time something plays them there;
// after that the device's id is looked up by the clip's address. Devices forget their
// entries when they are destroyed (~AudioDevice), so a new device at an old address
// starts clean.
#include <cstdint>

#include "frontend/audio/audio_device.h"

namespace sb {

ClipId clipIdFor(AudioDevice& device, const SoundClip& clip);

// The device's voice for screen UI sounds (button clicks), made at the first call. It
// belongs to no object (id 0) and lives as long as the device, so a click that closes
// its scene is still heard to the end; a new UI sound restarts it.
VoiceId uiVoiceFor(AudioDevice& device);

// A number naming the device while it lives; never reused (a voice id is only
// meaningful together with it).
std::uint64_t deviceSerial(const AudioDevice& device);

// Called by ~AudioDevice.
void forgetAudioDevice(const AudioDevice* device);

}  // namespace sb
