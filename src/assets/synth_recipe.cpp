// Reading sound recipes from JSON (see synth.h for the format).
#include <algorithm>
#include <span>

#include "assets/synth.h"
#include "assets/json_read.h"

namespace sb {
namespace {

using nlohmann::json;

// One row of a table pairing a recipe word with its enum value. readName uses the rows both to
// look up a word and to list the choices in its error, so a new row serves both.
template <class E>
struct Named {
    const char* name;
    E value;
};

constexpr Named<SynthSource> kSources[] = {
    {"white", SynthSource::White}, {"pink", SynthSource::Pink},     {"brown", SynthSource::Brown},
    {"sine", SynthSource::Sine},   {"square", SynthSource::Square}, {"saw", SynthSource::Saw},
    {"triangle", SynthSource::Triangle},
};
constexpr Named<SynthSweep> kSweeps[] = {{"linear", SynthSweep::Linear}, {"exp", SynthSweep::Exponential}};
constexpr Named<SynthEnvelope> kEnvelopes[] = {
    {"none", SynthEnvelope::None}, {"adsr", SynthEnvelope::Adsr}, {"decay", SynthEnvelope::Decay}};
constexpr Named<SynthFilter> kFilters[] = {
    {"lowpass1", SynthFilter::Lowpass1}, {"highpass1", SynthFilter::Highpass1}, {"lowpass", SynthFilter::Lowpass},
    {"highpass", SynthFilter::Highpass}, {"bandpass", SynthFilter::Bandpass},
};

// Matches the whole word exactly, case included, and leaves out untouched when nothing fits. The
// table's length is deduced from the array, so tables can grow without a separate count.
template <class E, std::size_t N>
bool readName(const json& v, std::string_view path, const Named<E> (&table)[N], E& out, std::string& error) {
    std::string s;
    if (!jsonr::readString(v, path, s, error)) return false;
    for (const auto& entry : table) {
        if (s == entry.name) {
            out = entry.value;
            return true;
        }
    }
    // Lists the words in table order, so a wrong envelope kind reports: expected none, adsr,
    // decay.
    std::string expected;
    for (const auto& entry : table) expected += (expected.empty() ? "" : ", ") + std::string(entry.name);
    return jsonr::fail(error, path, "unknown \"" + s + "\" (expected " + expected + ")");
}

// Reads obj[name] into out when present, within [lo, hi].
bool optFloat(const json& obj, const char* name, std::string_view path, float lo, float hi, float& out,
              std::string& error) {
    // A missing key counts as success and leaves out as it was. Callers therefore put the default
    // in out before calling.
    const json* v = jsonr::find(obj, name);
    return !v || jsonr::readFloatIn(*v, jsonr::key(path, name), lo, hi, out, error);
}

// renderLayer makes the same test to choose between oscillator and noise, so a new noise source
// has to be added in both places.
bool isTone(SynthSource s) { return s != SynthSource::White && s != SynthSource::Pink && s != SynthSource::Brown; }

// Serves both vibrato and tremolo. Either field may be left out; without a depth it stays 0 and
// renderLayer skips the effect, whatever the rate. The upper limit of 1 on depth keeps the vibrato
// factor 1 + depth * sin from going below zero, and likewise the tremolo gain.
bool readModulation(const json& obj, const char* name, std::string_view path, float& rate, float& depth,
                    std::string& error) {
    const json* v = jsonr::find(obj, name);
    if (!v) return true;
    const std::string p = jsonr::key(path, name);
    return jsonr::onlyKeys(*v, p, {"rate", "depth"}, error) && optFloat(*v, "rate", p, 0, 200, rate, error) &&
           optFloat(*v, "depth", p, 0, 1, depth, error);
}

// Without an envelope object the layer keeps kind None, but once the object is there its kind is
// required. The other fields are range-checked for every kind, even those that the chosen kind
// does not use, such as time with adsr.
bool readEnvelope(const json& obj, std::string_view path, SynthLayer& layer, std::string& error) {
    const json* v = jsonr::find(obj, "envelope");
    if (!v) return true;
    const std::string p = jsonr::key(path, "envelope");
    if (!jsonr::onlyKeys(*v, p, {"kind", "attack", "decay", "sustain", "release", "time"}, error)) return false;
    const json* kind = jsonr::find(*v, "kind");
    if (!kind) return jsonr::fail(error, jsonr::key(p, "kind"), "missing");
    if (!readName(*kind, jsonr::key(p, "kind"), kEnvelopes, layer.envelope, error)) return false;
    // Only time has a lower limit above zero, because envelope() divides by it without a test.
    // Attack, decay and release may be 0, as envelope() checks them before dividing.
    return optFloat(*v, "attack", p, 0, kMaxClipSeconds, layer.attack, error) &&
           optFloat(*v, "decay", p, 0, kMaxClipSeconds, layer.decay, error) &&
           optFloat(*v, "sustain", p, 0, 1, layer.sustain, error) &&
           optFloat(*v, "release", p, 0, kMaxClipSeconds, layer.release, error) &&
           optFloat(*v, "time", p, 0.0005f, kMaxClipSeconds, layer.decayTime, error);
}

// The order of the list is kept and matters: renderLayer feeds each filter's output into the next.
bool readFilters(const json& obj, std::string_view path, SynthLayer& layer, std::string& error) {
    const json* v = jsonr::find(obj, "filters");
    if (!v) return true;
    const std::string p = jsonr::key(path, "filters");
    if (!v->is_array()) return jsonr::fail(error, p, "expected a list of filters");
    // Every filter runs once per sample of its layer, so this also bounds the rendering cost.
    if (v->size() > 8) return jsonr::fail(error, p, "expected at most 8 filters");
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& f = (*v)[i];
        const std::string fp = jsonr::index(p, i);
        SynthLayer::Filter filter;
        if (!jsonr::onlyKeys(f, fp, {"kind", "cutoff", "cutoffEnd", "q"}, error)) return false;
        const json* kind = jsonr::find(f, "kind");
        const json* cutoff = jsonr::find(f, "cutoff");
        if (!kind) return jsonr::fail(error, jsonr::key(fp, "kind"), "missing");
        if (!cutoff) return jsonr::fail(error, jsonr::key(fp, "cutoff"), "missing");
        // The lower limit of 10 keeps the cutoff above zero, as glide() needs for its ratio.
        if (!readName(*kind, jsonr::key(fp, "kind"), kFilters, filter.kind, error) ||
            !jsonr::readFloatIn(*cutoff, jsonr::key(fp, "cutoff"), 10, 20000, filter.cutoff, error)) {
            return false;
        }
        // Set before the optional read, so a filter with a cutoff alone stays fixed and
        // renderLayer tunes it just once. Otherwise it would sweep towards the struct's default of
        // 1000.
        filter.cutoffEnd = filter.cutoff;
        if (!optFloat(f, "cutoffEnd", fp, 10, 20000, filter.cutoffEnd, error) ||
            !optFloat(f, "q", fp, 0.1f, 40, filter.q, error)) {
            return false;
        }
        layer.filters.push_back(filter);
    }
    return true;
}

// The steps depend on each other: source decides which pitch keys are allowed, and start has to be
// known before the default duration can be worked out.
bool readLayer(const json& obj, std::string_view path, float recipeDuration, SynthLayer& layer, std::string& error) {
    if (!jsonr::onlyKeys(obj, path,
                         {"source", "start", "duration", "gain", "freq", "freqEnd", "sweep", "duty", "vibrato",
                          "tremolo", "envelope", "filters", "drive"},
                         error)) {
        return false;
    }
    const json* source = jsonr::find(obj, "source");
    if (!source) return jsonr::fail(error, jsonr::key(path, "source"), "missing");
    if (!readName(*source, jsonr::key(path, "source"), kSources, layer.source, error)) return false;
    if (!optFloat(obj, "start", path, 0, kMaxClipSeconds, layer.start, error)) return false;
    // By default a layer lasts to the end of the recipe: duration 0.5 with start 0.2 gives 0.3. If
    // the recipe has no duration, or the layer starts at or after its end, this gives 0 and the
    // layer has to state its own.
    layer.duration = recipeDuration > layer.start ? recipeDuration - layer.start : 0;
    // A stated duration may run past the recipe's end; renderLayer cuts off what does not fit.
    if (!optFloat(obj, "duration", path, 0.001f, kMaxClipSeconds, layer.duration, error)) return false;
    if (!(layer.duration > 0)) {
        return jsonr::fail(error, jsonr::key(path, "duration"), "missing (and the recipe has no longer duration)");
    }
    if (!optFloat(obj, "gain", path, 0, 16, layer.gain, error) || !optFloat(obj, "drive", path, 0, 50, layer.drive, error)) {
        return false;
    }

    const json* freq = jsonr::find(obj, "freq");
    if (isTone(layer.source)) {
        // Required even though the struct holds 440, so a forgotten pitch is reported and not
        // played as that default.
        if (!freq) return jsonr::fail(error, jsonr::key(path, "freq"), "missing (a tone needs a frequency)");
        if (!jsonr::readFloatIn(*freq, jsonr::key(path, "freq"), 1, 20000, layer.freq, error)) return false;
        // Without freqEnd the pitch stays constant; the struct's own default would make it slide
        // to 440.
        layer.freqEnd = layer.freq;
        if (!optFloat(obj, "freqEnd", path, 1, 20000, layer.freqEnd, error) ||
            !optFloat(obj, "duty", path, 0.01f, 0.99f, layer.duty, error)) {
            return false;
        }
        if (const json* sweep = jsonr::find(obj, "sweep")) {
            if (!readName(*sweep, jsonr::key(path, "sweep"), kSweeps, layer.sweep, error)) return false;
        }
        if (!readModulation(obj, "vibrato", path, layer.vibratoRate, layer.vibratoDepth, error)) return false;
    } else {
        // Pitch settings on a noise source are reported as errors rather than silently ignored.
        for (const char* toneOnly : {"freq", "freqEnd", "sweep", "duty", "vibrato"}) {
            if (jsonr::find(obj, toneOnly)) return jsonr::fail(error, jsonr::key(path, toneOnly), "noise has no pitch");
        }
    }
    return readModulation(obj, "tremolo", path, layer.tremoloRate, layer.tremoloDepth, error) &&
           readEnvelope(obj, path, layer, error) && readFilters(obj, path, layer, error);
}

}  // namespace

// Reads the recipe's own fields before the layers, because readLayer needs the duration for its
// default. It stops at the first problem and returns no partial recipe.
std::optional<SoundRecipe> parseRecipe(const nlohmann::json& doc, std::string& error, std::string_view path) {
    if (!jsonr::onlyKeys(doc, path, {"name", "duration", "peak", "drive", "loop", "seed", "layers"}, error)) {
        return std::nullopt;
    }
    SoundRecipe r;
    if (const json* n = jsonr::find(doc, "name")) {
        if (!jsonr::readString(*n, jsonr::key(path, "name"), r.name, error)) return std::nullopt;
    }
    if (!optFloat(doc, "duration", path, 0.001f, kMaxClipSeconds, r.duration, error) ||
        !optFloat(doc, "peak", path, 0.01f, 1, r.peak, error) || !optFloat(doc, "drive", path, 0, 50, r.drive, error)) {
        return std::nullopt;
    }
    if (const json* l = jsonr::find(doc, "loop")) {
        if (!jsonr::readBool(*l, jsonr::key(path, "loop"), r.loop, error)) return std::nullopt;
    }
    if (const json* s = jsonr::find(doc, "seed")) {
        long long seed = 0;
        if (!jsonr::readInt(*s, jsonr::key(path, "seed"), seed, error)) return std::nullopt;
        // Keeps the low 32 bits, so any integer will do: -1 becomes 4294967295 and 4294967303
        // becomes 7.
        r.seed = static_cast<std::uint32_t>(seed);
    }
    const json* layers = jsonr::find(doc, "layers");
    const std::string lp = jsonr::key(path, "layers");
    if (!layers || !layers->is_array() || layers->empty()) {
        jsonr::fail(error, lp, "expected a list of at least one layer");
        return std::nullopt;
    }
    if (layers->size() > 32) {
        jsonr::fail(error, lp, "expected at most 32 layers");
        return std::nullopt;
    }
    float end = 0;
    for (std::size_t i = 0; i < layers->size(); ++i) {
        SynthLayer layer;
        if (!readLayer((*layers)[i], jsonr::index(lp, i), r.duration, layer, error)) return std::nullopt;
        // Tracks the latest end, not the sum, since layers overlap: one from 1 to 3 s and one from
        // 0 to 2.5 s give 3.
        end = std::max(end, layer.start + layer.duration);
        r.layers.push_back(std::move(layer));
    }
    // Zero can only mean that no duration was given, as the smallest accepted value is 0.001. The
    // recipe then lasts until its last layer ends.
    if (r.duration <= 0) r.duration = end;
    // Can only trigger for a derived duration. Start and duration are each limited to 10 s, but
    // together they can reach 20.
    if (r.duration > kMaxClipSeconds) {
        jsonr::fail(error, jsonr::key(path, "duration"), "layers run past the 10 s limit");
        return std::nullopt;
    }
    return r;
}

// A null result comes from the parsing step alone. The call with one argument picks the overload
// that renders a SoundRecipe, so this does not recurse.
std::optional<SoundClip> synthesize(const nlohmann::json& doc, std::string& error, std::string_view path) {
    auto recipe = parseRecipe(doc, error, path);
    if (!recipe) return std::nullopt;
    return synthesize(*recipe);
}

}  // namespace sb
