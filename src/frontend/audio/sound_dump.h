#pragma once
// The plays a null sound device recorded, for the state dump of headless runs:
//   [ { "frame": 12, "object": 34, "clip": "shot", "pitch": 0.5 }, ... ]
// Any other device (or none) records nothing and gives an empty list.
#include <nlohmann/json.hpp>

namespace sb {

class AudioDevice;
class NullAudioDevice;

nlohmann::json soundPlaysJson(const NullAudioDevice& device);
nlohmann::json soundPlaysJson(const AudioDevice* device);

}  // namespace sb
