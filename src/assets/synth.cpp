// Rendering sound recipes to samples.
#include "assets/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sb {
namespace {

// The type has to be float here: with double constants the per-sample arithmetic would be promoted
// to double.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSampleRate);

// The state must never be zero, since xorshift maps zero to itself and the output would freeze at
// -1. renderLayer swaps a zero seed for 1.
struct Rng {
    std::uint32_t state;
    float next() {  // xorshift32, uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
    }
};

// Holds one layer's noise state. Pink and brown carry filter memory from call to call, so a layer
// needs its own instance and one call per sample, in order.
struct Noise {
    Rng rng;
    float pink[7] = {};
    float brown = 0;

    float next(SynthSource kind) {
        const float white = rng.next();
        if (kind == SynthSource::White) return white;
        if (kind == SynthSource::Brown) {
            // A leaky running sum: dividing by 1.02 pulls it back towards zero, so it cannot drift
            // away. With white at a steady 1 it settles at 1, because (1 + 0.02) / 1.02 = 1.
            brown = (brown + 0.02f * white) / 1.02f;
            return brown * 3.5f;
        }
        // Pink: Paul Kellet's economy filter bank.
        float* b = pink;
        b[0] = 0.99886f * b[0] + white * 0.0555179f;
        b[1] = 0.99332f * b[1] + white * 0.0750759f;
        b[2] = 0.96900f * b[2] + white * 0.1538520f;
        b[3] = 0.86650f * b[3] + white * 0.3104856f;
        b[4] = 0.55000f * b[4] + white * 0.5329522f;
        b[5] = -0.7616f * b[5] - white * 0.0168980f;
        float out = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362f;
        // Stored after the sum is taken, so b[6] always adds the previous sample's white value.
        b[6] = white * 0.115926f;
        return out * 0.11f;
    }
};

// Band-limited step correction: takes the worst aliasing off saw and square edges.
float blep(float t, float dt) {
    // Just after the wrap the correction climbs from -1 at t = 0 to 0 at t = dt. A saw at phase 0
    // thus gives -1 - (-1) = 0, halfway down its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    // Just before the wrap it climbs from 0 to 1, so the saw approaches the same midpoint from
    // above.
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Expects phase in [0, 1) and dt as the phase step per sample, which sets how wide the edge
// correction is.
float oscillator(SynthSource kind, float phase, float dt, float duty) {
    switch (kind) {
        case SynthSource::Sine: return std::sin(kTwoPi * phase);
        case SynthSource::Saw: return 2.0f * phase - 1.0f - blep(phase, dt);
        case SynthSource::Square: {
            float v = phase < duty ? 1.0f : -1.0f;
            // Moves the phase so that the falling edge lies at 0: with duty 0.25, phase 0.25
            // becomes 1.0 and wraps to 0. That edge goes down, so its correction is subtracted.
            float shifted = phase + 1.0f - duty;
            return v + blep(phase, dt) - blep(shifted - std::floor(shifted), dt);
        }
        case SynthSource::Triangle: return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        default: return 0.0f;
    }
}

// tune() changes coefficients only and leaves z1, z2 and low alone, so a sweep can retune in
// mid-sound without restarting the filter.
struct Filter {
    SynthFilter kind;
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;  // biquad, transposed direct form II
    float alpha = 1, low = 0;                                     // one-pole

    void tune(float cutoff, float q) {
        // Keeps w0 at 0.9 pi or below; at pi the sine, and with it al, would fall to zero.
        cutoff = std::clamp(cutoff, 10.0f, 0.45f * kRate);
        if (kind == SynthFilter::Lowpass1 || kind == SynthFilter::Highpass1) {
            alpha = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
            return;
        }
        // A higher q makes al smaller and the resonance sharper. q is a divisor and must not be
        // zero; readFilters accepts 0.1 and up.
        const float w0 = kTwoPi * cutoff / kRate, cs = std::cos(w0), al = std::sin(w0) / (2.0f * q);
        float n0 = 0, n1 = 0, n2 = 0;
        switch (kind) {
            case SynthFilter::Lowpass: n0 = (1 - cs) / 2, n1 = 1 - cs, n2 = (1 - cs) / 2; break;
            case SynthFilter::Highpass: n0 = (1 + cs) / 2, n1 = -(1 + cs), n2 = (1 + cs) / 2; break;
            case SynthFilter::Bandpass: n0 = al, n1 = 0, n2 = -al; break;  // 0 dB at the centre
            default: break;
        }
        // Dividing everything by a0 here spares process() a division per sample.
        const float a0 = 1 + al;
        b0 = n0 / a0, b1 = n1 / a0, b2 = n2 / a0, a1 = -2 * cs / a0, a2 = (1 - al) / a0;
    }

    float process(float x) {
        if (kind == SynthFilter::Lowpass1 || kind == SynthFilter::Highpass1) {
            low += alpha * (x - low);
            return kind == SynthFilter::Lowpass1 ? low : x - low;
        }
        // The order matters: z1 needs the old z2, and both need the new y.
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Dividing by tanh(drive) keeps an input of 1 at 1: with drive 2, 0.5 becomes 0.76 / 0.96, about
// 0.79. Zero drive is passed through, as it would give 0 / 0.
float shape(float x, float drive) { return drive > 0 ? std::tanh(drive * x) / std::tanh(drive) : x; }

// Exponential moves sound even to the ear for pitch and cutoff.
float glide(float from, float to, float u, SynthSweep sweep) {
    if (from == to) return from;
    // Equal times cover equal ratios: 4000 to 800 is at about 1789 halfway, not 2400. Both ends
    // must be above zero, which the recipe reader's ranges ensure.
    if (sweep == SynthSweep::Exponential) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

float envelope(const SynthLayer& l, float t, bool fadeOut) {
    constexpr float kDeclick = 0.002f;
    // Fades the last 2 ms to zero. A layer extended for a loop skips this, because it has to keep
    // sounding into the tail.
    const float ramp = fadeOut ? std::clamp((l.duration - t) / kDeclick, 0.0f, 1.0f) : 1.0f;
    switch (l.envelope) {
        case SynthEnvelope::None: return std::min(t / kDeclick, 1.0f) * ramp;
        case SynthEnvelope::Decay: return std::min(t / 0.001f, 1.0f) * std::exp(-t / l.decayTime) * ramp;
        case SynthEnvelope::Adsr: {
            float level = l.sustain;
            // Zero attack or decay fails its time test, so neither is ever a divisor. With attack
            // 0.005, decay 0.1 and sustain 0.3, the level at 0.055 s is 1 - 0.7 * 0.5 = 0.65.
            if (t < l.attack) level = t / l.attack;
            else if (t < l.attack + l.decay) level = 1.0f - (1.0f - l.sustain) * (t - l.attack) / l.decay;
            // Release is counted back from the layer's end, so it lies inside the duration and
            // scales whatever level is reached by then.
            const float release = l.release > 0 ? std::clamp((l.duration - t) / l.release, 0.0f, 1.0f) : 1.0f;
            return level * std::min(release, ramp);
        }
    }
    return 0;
}

void renderLayer(const SynthLayer& l, std::uint32_t seed, bool extendForLoop, std::size_t extra, std::vector<float>& mix) {
    const std::size_t begin = static_cast<std::size_t>(l.start * kRate);
    std::size_t count = static_cast<std::size_t>(l.duration * kRate) + (extendForLoop ? extra : 0);
    // Must come before the subtraction below, which would wrap around for a layer starting past
    // the end.
    if (begin >= mix.size()) return;
    count = std::min(count, mix.size() - begin);

    Noise noise{Rng{seed ? seed : 1u}};
    std::vector<Filter> filters;
    for (const auto& f : l.filters) filters.push_back(Filter{f.kind});
    const bool tone = l.source != SynthSource::White && l.source != SynthSource::Pink && l.source != SynthSource::Brown;
    float phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Held at 1 in the loop tail, so pitch and cutoff stay at their end values there.
        const float u = std::min(t / l.duration, 1.0f);
        float x;
        if (tone) {
            float f = glide(l.freq, l.freqEnd, u, l.sweep);
            if (l.vibratoDepth > 0) f *= 1.0f + l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t);
            const float dt = std::min(f / kRate, 0.5f);
            x = oscillator(l.source, phase, dt, l.duty);
            // The phase is accumulated rather than computed from t, so a changing pitch bends the
            // wave without jumps.
            phase += dt;
            phase -= std::floor(phase);
        } else {
            x = noise.next(l.source);
        }
        if (i % 16 == 0) {  // retune sweeping filters every 16 samples; cheap and smooth enough
            for (std::size_t k = 0; k < filters.size(); ++k) {
                const auto& spec = l.filters[k];
                if (i == 0 || spec.cutoff != spec.cutoffEnd) {
                    filters[k].tune(glide(spec.cutoff, spec.cutoffEnd, u, SynthSweep::Exponential), spec.q);
                }
            }
        }
        for (Filter& f : filters) x = f.process(x);
        // Swings between 1 and 1 - depth, starting at full level.
        if (l.tremoloDepth > 0) x *= 1.0f - l.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * l.tremoloRate * t));
        // Drive comes before the envelope, so the amount of distortion does not change as the
        // sound fades.
        x = shape(x, l.drive) * envelope(l, t, !extendForLoop) * l.gain;
        mix[begin + i] += x;
    }
}

}  // namespace

SoundClip synthesize(const SoundRecipe& r) {
    SoundClip clip;
    clip.name = r.name;
    clip.loop = r.loop;
    const std::size_t total = static_cast<std::size_t>(std::min(r.duration, kMaxClipSeconds) * kRate);
    if (total == 0) return clip;
    // A loop renders a little past its end and folds that tail over its start.
    const std::size_t tail = r.loop ? std::min<std::size_t>(total / 4, kSampleRate / 20) : 0;
    std::vector<float> mix(total + tail, 0.0f);
    for (std::size_t i = 0; i < r.layers.size(); ++i) {
        const SynthLayer& l = r.layers[i];
        // The extra sample allows for rounding in the float product. Layers that stop earlier get
        // no tail and fade out normally.
        const bool reachesEnd = r.loop && static_cast<std::size_t>((l.start + l.duration) * kRate) + 1 >= total;
        // Each layer gets its own seed, so two noise layers differ, yet the same recipe renders
        // the same samples again. The unsigned arithmetic may wrap.
        renderLayer(l, r.seed * 2654435761u + static_cast<std::uint32_t>(i) * 7919u + 1u, reachesEnd, tail, mix);
    }
    // At i = 0 the result is mix[total], the sample that follows the clip's last one, so the seam
    // is continuous; the weight then moves over to the real start. The tail is 50 ms, or a quarter
    // of a loop shorter than 0.2 s.
    for (std::size_t i = 0; i < tail; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(tail);
        mix[i] = mix[i] * w + mix[total + i] * (1.0f - w);
    }
    mix.resize(total);

    float peak = 0;
    for (float& s : mix) {
        s = shape(s, r.drive);
        // Done before the peak is measured, since one infinite sample would scale the whole clip
        // to nothing.
        if (!std::isfinite(s)) s = 0;
        peak = std::max(peak, std::fabs(s));
    }
    // A silent mix stays silent instead of being divided by almost zero.
    if (peak > 1e-9f) {
        const float k = r.peak / peak;
        for (float& s : mix) s *= k;
    }
    clip.samples = std::move(mix);
    return clip;
}

}  // namespace sb
