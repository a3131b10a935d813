#pragma once
// Sound synthesis from recipes in content. A recipe is a few layers mixed together and
// normalised to a peak level:
//
//   { "name": "shot", "duration": 0.5, "peak": 0.9, "loop": false, "seed": 7, "drive": 0,
//     "layers": [
//       { "source": "white", "start": 0, "duration": 0.3, "gain": 1,
//         "envelope": { "kind": "decay", "time": 0.05 },
//         "filters": [ { "kind": "lowpass", "cutoff": 4000, "cutoffEnd": 800, "q": 0.7 } ] },
//       { "source": "sine", "freq": 140, "freqEnd": 40, "sweep": "exp",
//         "vibrato": { "rate": 6, "depth": 0.03 }, "tremolo": { "rate": 30, "depth": 0.5 },
//         "envelope": { "kind": "adsr", "attack": 0.005, "decay": 0.1, "sustain": 0.3, "release": 0.1 },
//         "drive": 2 } ] }
//
// Sources: white, pink, brown (noise); sine, square, saw, triangle (tones, "freq"
// required, "duty" for square). Sweeps: linear, exp. Envelopes: none, adsr, decay.
// Filters: lowpass1, highpass1 (one-pole), lowpass, highpass, bandpass (biquad, "q").
// Durations in seconds, frequencies in Hz. A looping recipe crossfades its end into its
// start so it repeats without a click.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/sound_clip.h"

namespace sb {

enum class SynthSource { White, Pink, Brown, Sine, Square, Saw, Triangle };
enum class SynthSweep { Linear, Exponential };
enum class SynthEnvelope { None, Adsr, Decay };
enum class SynthFilter { Lowpass1, Highpass1, Lowpass, Highpass, Bandpass };

struct SynthLayer {
    SynthSource source = SynthSource::Sine;
    float start = 0, duration = 0, gain = 1;
    float freq = 440, freqEnd = 440;
    SynthSweep sweep = SynthSweep::Linear;
    float duty = 0.5f;
    float vibratoRate = 0, vibratoDepth = 0;  // depth as a fraction of the frequency
    float tremoloRate = 0, tremoloDepth = 0;  // depth as a fraction of the amplitude
    SynthEnvelope envelope = SynthEnvelope::None;
    float attack = 0, decay = 0, sustain = 1, release = 0;  // adsr
    float decayTime = 0.1f;                                 // decay: time constant
    struct Filter {
        SynthFilter kind = SynthFilter::Lowpass;
        float cutoff = 1000, cutoffEnd = 1000, q = 0.707f;
    };
    std::vector<Filter> filters;
    float drive = 0;  // soft clipping; 0 is clean
};

struct SoundRecipe {
    std::string name;
    float duration = 0;
    float peak = 0.9f;
    float drive = 0;
    bool loop = false;
    std::uint32_t seed = 1;
    std::vector<SynthLayer> layers;
};

constexpr float kMaxClipSeconds = 10.0f;

std::optional<SoundRecipe> parseRecipe(const nlohmann::json& doc, std::string& error, std::string_view path = "");
SoundClip synthesize(const SoundRecipe& recipe);

// Both steps; errors carry the path inside the recipe.
std::optional<SoundClip> synthesize(const nlohmann::json& doc, std::string& error, std::string_view path = "");

}  // namespace sb
