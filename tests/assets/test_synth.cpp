/*
 * Renders JSON sound recipes and judges the clips by measurement, not against stored audio: peak
 * level, mean energy, pitch from zero crossings and steps between neighbouring samples. Recipe
 * text goes through make, and the samples it returns go to peakOf and frequency over chosen
 * windows. One table of game sounds serves the level test as a whole and the loop test by index.
 * The error tests call synthesize and parseRecipe directly, since a failure is what they expect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "assets/synth.h"

namespace sb {
namespace {

using nlohmann::json;

// Parsing with exceptions off turns malformed text into a discarded JSON value, so it comes back
// as an error text in place of a throw. ASSERT would need a void function, so after a failure the
// test goes on with a default-made clip.
SoundClip make(const char* text) {
    std::string error;
    auto clip = synthesize(json::parse(text, nullptr, false), error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : SoundClip{};
}

float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float p = 0;
    // When the sample is NaN the comparison in std::max is false and p is kept, so the peak cannot
    // reveal a NaN. The level test therefore asks isfinite as well.
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// Frequency from rising zero crossings over [from, to) samples.
float frequency(const std::vector<float>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = from + 1; i < std::min(to, s.size()); ++i) {
        // Strictly below zero, then at or above it, so an exact 0 counts once: in -0.1, 0, 0.1 the
        // crossing is at the 0 and the next step adds none.
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    // One crossing spans no whole period, and with last equal to first the division below would be
    // by zero.
    if (crossings < 2) return 0;
    // n crossings enclose n - 1 periods: crossings at samples 100, 200 and 300 give 2 *
    // kSampleRate / 200, one period per 100 samples.
    return static_cast<float>(crossings - 1) * kSampleRate / static_cast<float>(last - first);
}

// The kinds of sound the game needs, as content would write them.
const char* kGameSounds[] = {
    // cry: a voice-like falling saw with vibrato through two formants
    R"({"name": "cry", "duration": 0.7, "layers": [
        {"source": "saw", "freq": 520, "freqEnd": 300, "sweep": "exp", "vibrato": {"rate": 7, "depth": 0.04},
         "envelope": {"kind": "adsr", "attack": 0.03, "decay": 0.2, "sustain": 0.7, "release": 0.25},
         "filters": [{"kind": "bandpass", "cutoff": 900, "q": 2}], "gain": 1},
        {"source": "saw", "freq": 520, "freqEnd": 300, "sweep": "exp", "vibrato": {"rate": 7, "depth": 0.04},
         "envelope": {"kind": "adsr", "attack": 0.03, "decay": 0.2, "sustain": 0.7, "release": 0.25},
         "filters": [{"kind": "bandpass", "cutoff": 2300, "q": 3}], "gain": 0.5}]})",
    // gunshot: a noise crack and a low thump
    R"({"name": "gunshot", "duration": 0.45, "layers": [
        {"source": "white", "envelope": {"kind": "decay", "time": 0.04},
         "filters": [{"kind": "lowpass", "cutoff": 6000, "cutoffEnd": 900}], "drive": 3},
        {"source": "sine", "freq": 150, "freqEnd": 45, "sweep": "exp", "duration": 0.25,
         "envelope": {"kind": "decay", "time": 0.06}}]})",
    // blast: long brown rumble
    R"({"name": "blast", "duration": 1.6, "drive": 2, "layers": [
        {"source": "brown", "envelope": {"kind": "decay", "time": 0.45}, "filters": [{"kind": "lowpass1", "cutoff": 700}]},
        {"source": "pink", "duration": 0.3, "envelope": {"kind": "decay", "time": 0.08}}]})",
    // zap: buzzing square sweep
    R"({"name": "zap", "duration": 0.3, "layers": [
        {"source": "square", "freq": 1800, "freqEnd": 200, "sweep": "exp", "duty": 0.3, "tremolo": {"rate": 60, "depth": 0.8},
         "envelope": {"kind": "decay", "time": 0.12}, "filters": [{"kind": "highpass1", "cutoff": 300}]}]})",
    // swish: band-passed noise sweeping up
    R"({"name": "swish", "duration": 0.35, "layers": [
        {"source": "white", "envelope": {"kind": "adsr", "attack": 0.12, "decay": 0.1, "sustain": 0.4, "release": 0.12},
         "filters": [{"kind": "bandpass", "cutoff": 600, "cutoffEnd": 4000, "q": 1.5}]}]})",
    // engine: a loop of pulsing saw and rumble
    R"({"name": "engine", "duration": 1.0, "loop": true, "layers": [
        {"source": "saw", "freq": 55, "tremolo": {"rate": 25, "depth": 0.6}, "filters": [{"kind": "lowpass", "cutoff": 500}]},
        {"source": "brown", "gain": 0.5}]})",
    // thud: short low sine
    R"({"name": "thud", "duration": 0.2, "layers": [
        {"source": "sine", "freq": 90, "freqEnd": 50, "envelope": {"kind": "decay", "time": 0.05}},
        {"source": "pink", "duration": 0.03, "gain": 0.3, "filters": [{"kind": "lowpass", "cutoff": 1200}]}]})",
    // click: a few milliseconds of triangle
    R"({"name": "click", "duration": 0.02, "layers": [
        {"source": "triangle", "freq": 2500, "envelope": {"kind": "decay", "time": 0.004}}]})",
};

TEST(Synth, GameSoundsAreAudibleNormalisedAndTheRightLength) {
    for (const char* text : kGameSounds) {
        SoundClip clip = make(text);
        SCOPED_TRACE(clip.name);
        // The expected length comes from the recipe itself, so a sound added to the table must
        // state its duration at the top level.
        const float duration = json::parse(text)["duration"].get<float>();
        EXPECT_NEAR(clip.length(), duration, 1.0f / kSampleRate);
        EXPECT_NEAR(peakOf(clip.samples), 0.9f, 1e-4f);
        double energy = 0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s));
            energy += s * s;
        }
        // A mean square of 1e-4 is an RMS of 0.01. One lone sample of 0.9 gives 0.81 / N, which
        // fails once the clip is longer than 8100 samples.
        EXPECT_GT(energy / clip.samples.size(), 1e-4);  // not just a click
    }
}

TEST(Synth, TonesHaveTheirFrequency) {
    struct Case {
        const char* source;
        float freq;
    };
    for (const Case c : {Case{"sine", 440}, Case{"square", 200}, Case{"saw", 1000}, Case{"triangle", 61}}) {
        const std::string text = std::string(R"({"duration": 0.5, "layers": [{"source": ")") + c.source +
                                 R"(", "freq": )" + std::to_string(c.freq) + "}]}";
        SoundClip clip = make(text.c_str());
        EXPECT_NEAR(frequency(clip.samples, 0, clip.samples.size()), c.freq, c.freq * 0.01f) << c.source;
    }
}

TEST(Synth, SweepsGlideFromStartToEnd) {
    for (const char* sweep : {"linear", "exp"}) {
        const std::string text = std::string(R"({"duration": 1, "layers": [{"source": "sine", "freq": 200, "freqEnd": 800, "sweep": ")") +
                                 sweep + R"("}]})";
        SoundClip clip = make(text.c_str());
        // w is 0.05 s of the one-second clip, and a window reads as its mean pitch. Linear follows
        // 200 + 600t, which is 215 in the middle of the first window, at t = 0.025; exponential
        // follows 200 * 4^t, near 207 there and within the tolerance.
        const std::size_t n = clip.samples.size(), w = n / 20;
        EXPECT_NEAR(frequency(clip.samples, 0, w), 215, 20) << sweep;
        // At t = 0.975 linear is at 785 and exponential near 773, so one target serves both.
        EXPECT_NEAR(frequency(clip.samples, n - w, n), 780, 40) << sweep;
        // Halfway: linear is at the mean, exponential at the geometric mean.
        EXPECT_NEAR(frequency(clip.samples, n / 2 - w / 4, n / 2 + w / 4), sweep[0] == 'l' ? 500 : 400, 25) << sweep;
    }
}

TEST(Synth, LowpassTakesOutHighFrequencies) {
    // The same seed gives the three clips the same noise, which leaves the filter as the one
    // difference between them.
    SoundClip raw = make(R"({"duration": 0.5, "seed": 3, "layers": [{"source": "white"}]})");
    SoundClip low = make(R"({"duration": 0.5, "seed": 3, "layers": [{"source": "white", "filters": [{"kind": "lowpass", "cutoff": 300}]}]})");
    SoundClip high = make(R"({"duration": 0.5, "seed": 3, "layers": [{"source": "white", "filters": [{"kind": "highpass", "cutoff": 8000}]}]})");
    const std::size_t n = raw.samples.size();
    // Zero crossings per second are about twice the typical frequency.
    EXPECT_LT(frequency(low.samples, 0, n), 600);
    EXPECT_GT(frequency(raw.samples, 0, n), 5000);
    EXPECT_GT(frequency(high.samples, 0, n), 9000);
}

TEST(Synth, EnvelopesShapeLoudness) {
    SoundClip decay = make(R"({"duration": 1, "layers": [{"source": "sine", "freq": 300, "envelope": {"kind": "decay", "time": 0.1}}]})");
    // Samples in one second, so r / 10 stands for 0.1 s. The decay check divides two peaks of the
    // same clip, which cancels the level it was normalised to.
    const std::size_t r = kSampleRate;
    // e^(-t/0.1): a tenth of a second later, about 1/e as loud.
    EXPECT_NEAR(peakOf(decay.samples, r / 10, r / 10 + 200) / peakOf(decay.samples, 0, 400), std::exp(-1.0f), 0.05f);
    SoundClip adsr = make(R"({"duration": 1, "layers": [{"source": "sine", "freq": 300,
        "envelope": {"kind": "adsr", "attack": 0.2, "decay": 0.2, "sustain": 0.5, "release": 0.2}}]})");
    // The attack ends at 0.2 s, so the loudest point is near r / 5 and the next checks are
    // relative to it. 0.1 s is halfway up the attack; 0.5 s lies between the end of the decay at
    // 0.4 s and the start of the release at 0.8 s.
    const float top = peakOf(adsr.samples, r / 5 - 200, r / 5 + 200);
    EXPECT_LT(peakOf(adsr.samples, r / 10 - 200, r / 10 + 200), top * 0.6f);           // rising
    EXPECT_NEAR(peakOf(adsr.samples, r / 2 - 200, r / 2 + 200), top * 0.5f, top * 0.03f);  // sustaining
    EXPECT_LT(peakOf(adsr.samples, r - 100), 0.01f);                                    // released
}

TEST(Synth, LoopsJoinWithoutAJump) {
    // Picked by position, so a sound inserted before the engine shifts the index; the check on
    // loop then stops the test if a one-shot sound lands here.
    SoundClip clip = make(kGameSounds[5]);  // the engine
    ASSERT_TRUE(clip.loop);
    float typical = 0;
    // Despite its name this is the largest step between neighbours, not an average. The step from
    // the last sample back to the first may be no larger.
    for (std::size_t i = 1; i < clip.samples.size(); ++i) typical = std::max(typical, std::fabs(clip.samples[i] - clip.samples[i - 1]));
    EXPECT_LE(std::fabs(clip.samples.front() - clip.samples.back()), typical);
    EXPECT_GT(std::fabs(clip.samples.front()), 0.0f);  // the head is the folded tail, not a fade-in from silence
}

TEST(Synth, SameSeedSameSound) {
    const char* a = R"({"duration": 0.1, "seed": 5, "layers": [{"source": "pink"}]})";
    const char* b = R"({"duration": 0.1, "seed": 6, "layers": [{"source": "pink"}]})";
    // Compared with no tolerance over two separate renders, so random state carried from one call
    // to the next would show.
    EXPECT_EQ(make(a).samples, make(a).samples);
    EXPECT_NE(make(a).samples, make(b).samples);
}

TEST(Synth, RecipeErrorsNameTheirPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected text leads to the place of the mistake: the violin sits in the second layer, so
    // its index must be 1. A layer with no duration is refused when the document gives none
    // either. A start of 9 plus a duration of 5 ends at 14 s, past the limit.
    const Case cases[] = {
        {R"({"duration": 1})", "layers: expected a list of at least one layer"},
        {R"({"duration": 1, "layers": [{"source": "sine"}]})", "layers[0].freq: missing"},
        {R"({"duration": 1, "layers": [{"source": "white"}, {"source": "violin"}]})", "layers[1].source: unknown \"violin\" (expected white, pink"},
        {R"({"duration": 1, "layers": [{"source": "white", "freq": 10}]})", "layers[0].freq: noise has no pitch"},
        {R"({"duration": 1, "layers": [{"source": "sine", "freq": 99999}]})", "layers[0].freq: expected a number from"},
        {R"({"duration": 1, "layers": [{"source": "white", "filters": [{"kind": "notch", "cutoff": 100}]}]})", "layers[0].filters[0].kind: unknown \"notch\""},
        {R"({"duration": 1, "layers": [{"source": "white", "filters": [{"kind": "lowpass"}]}]})", "layers[0].filters[0].cutoff: missing"},
        {R"({"duration": 1, "layers": [{"source": "white", "envelope": {"kind": "adsr", "sustain": 2}}]})", "layers[0].envelope.sustain: expected a number from"},
        {R"({"duration": 1, "layers": [{"source": "white", "envelope": {"attack": 1}}]})", "layers[0].envelope.kind: missing"},
        {R"({"duration": 1, "layers": [{"source": "white", "volume": 1}]})", "layers[0].volume: unknown field"},
        {R"({"layers": [{"source": "white"}]})", "layers[0].duration: missing"},
        {R"({"duration": 60, "layers": [{"source": "white"}]})", "duration: expected a number from"},
        {R"({"layers": [{"source": "white", "start": 9, "duration": 5}]})", "duration: layers run past the 10 s limit"},
        {R"({"duration": 1, "loop": 1, "layers": [{"source": "white"}]})", "loop: expected true or false"},
        {R"("boom")", "(document): expected an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(synthesize(json::parse(c.text, nullptr, false), error)) << c.text;
        // rfind from position 0 can match at the very beginning alone, so this is a prefix test. A
        // wanted text may stop early, as "expected a number from" does before the range.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error << "\nwanted: " << c.error;
    }
    std::string error;
    // The third argument goes in front of the path, which turns "layers" into "sounds.boom.layers"
    // for a recipe nested in a larger document.
    EXPECT_FALSE(parseRecipe(json::parse(R"({"layers": []})"), error, "sounds.boom"));
    EXPECT_EQ(error, "sounds.boom.layers: expected a list of at least one layer");
}

}  // namespace
}  // namespace sb
