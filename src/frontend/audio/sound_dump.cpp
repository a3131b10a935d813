/*
 * Turns the recorded plays into JSON, oldest first; the pointer overload checks the device's type
 * at run time.
 */
#include "frontend/audio/sound_dump.h"

#include "frontend/audio/null_audio_device.h"

namespace sb {

nlohmann::json soundPlaysJson(const NullAudioDevice& device) {
    // Made an array up front, so no plays gives [] and not null.
    nlohmann::json out = nlohmann::json::array();
    for (const NullAudioDevice::Play& p : device.plays())
        out.push_back({{"frame", p.frame}, {"object", p.objectId}, {"clip", p.clip}, {"pitch", p.pitch}});
    return out;
}

nlohmann::json soundPlaysJson(const AudioDevice* device) {
    if (const auto* null = dynamic_cast<const NullAudioDevice*>(device)) return soundPlaysJson(*null);
    return nlohmann::json::array();
}

}  // namespace sb
