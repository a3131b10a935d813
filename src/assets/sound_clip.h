#pragma once
// A sound as the audio devices take it: mono float samples from -1 to 1.
#include <string>
#include <vector>

namespace sb {

constexpr int kSampleRate = 44100;

struct SoundClip {
    std::string name;
    int sampleRate = kSampleRate;
    std::vector<float> samples;
    bool loop = false;  // made to loop seamlessly (engines); a voice still chooses to loop

    // Seconds at pitch 1.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace sb
