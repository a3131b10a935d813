/*
 * Turns the bytes of a WAV file into a mono clip at the common sample rate. The decoder walks the
 * chunks, noting the format and where the audio lies, and checks them once the walk is over; it
 * then converts frames to floats, averages the channels and resamples. The file loader reads the
 * bytes under a size limit and hands them to the decoder.
 */
#include "assets/wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

namespace sb {
namespace {

constexpr std::size_t kMaxWavBytes = 16u << 20;  // docs/CONTENT.md; about 90 s of CD-quality stereo

// Built byte by byte, so neither the host's byte order nor alignment matters. The top byte is
// widened to unsigned first, since it would otherwise be shifted into an int's sign bit.
std::uint32_t le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::optional<SoundClip> failWith(std::string& error, const std::string& name, const std::string& what) {
    error = name + ": " + what;
    return std::nullopt;
}

// Interpolates linearly between neighbouring samples. With step 0.5, two samples become four; the
// last one sits at position 1.5, where the clamped index repeats the final sample instead of
// reading past it.
std::vector<float> resample(const std::vector<float>& in, int fromRate) {
    if (fromRate == kSampleRate || in.empty()) return in;
    const double step = static_cast<double>(fromRate) / kSampleRate;
    const std::size_t n = static_cast<std::size_t>(static_cast<double>(in.size()) / step);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Computed from i in double, so rounding errors do not build up over a long clip.
        const double pos = static_cast<double>(i) * step;
        const std::size_t k = static_cast<std::size_t>(pos);
        const float f = static_cast<float>(pos - static_cast<double>(k));
        const float a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
        out[i] = a + (b - a) * f;
    }
    return out;
}

}  // namespace

std::optional<SoundClip> decodeWav(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error) {
    if (bytes.size() < 12 || !std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") ||
        !std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE")) {
        return failWith(error, name, "not a RIFF/WAVE file");
    }
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = le32(chunk + 4);
        const std::size_t body = pos + 8;
        // The size field may claim more than is left. Reads are limited to available, while the
        // step to the next chunk uses the stated size.
        const std::size_t available = std::min(size, bytes.size() - body);
        if (std::equal(chunk, chunk + 4, "fmt ")) {
            // The fields read below end at byte 16; the sub-format needs 26, hence its own check.
            if (available < 16) return failWith(error, name, "fmt chunk is too short");
            const std::uint8_t* f = chunk + 8;
            std::uint16_t format = le16(f);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in its sub-format GUID.
            if (format == 0xFFFE && available >= 26) format = le16(f + 24);
            if (format != 1) return failWith(error, name, "format " + std::to_string(format) + " is not PCM");
            channels = le16(f + 2);
            rate = static_cast<int>(le32(f + 4));
            bits = le16(f + 14);
            haveFormat = true;
        } else if (std::equal(chunk, chunk + 4, "data")) {
            data = bytes.subspan(body, available);  // a truncated data chunk plays what is there
        }
        // A 5-byte chunk is followed by one pad byte, so the next one starts 6 bytes after body.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
        if (pos < body) break;           // size overflowed
    }
    // Checked after the walk, so the order of the chunks does not matter.
    if (!haveFormat) return failWith(error, name, "no fmt chunk");
    if (data.empty()) return failWith(error, name, "no audio data");
    if (channels < 1 || channels > 2) return failWith(error, name, std::to_string(channels) + " channels (expected 1 or 2)");
    if (bits != 8 && bits != 16) return failWith(error, name, std::to_string(bits) + "-bit samples (expected 8 or 16)");
    if (rate < 1000 || rate > 192000) return failWith(error, name, "sample rate " + std::to_string(rate) + " is out of range");

    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    const std::size_t frames = data.size() / frameBytes;
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t* p = data.data() + i * frameBytes;
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 about 0.99.
            // The 16-bit cast restores the sign: 0xFFFF becomes -1.
            sum += bits == 8 ? (static_cast<float>(p[c]) - 128.0f) / 128.0f
                             : static_cast<float>(static_cast<std::int16_t>(le16(p + 2 * c))) / 32768.0f;
        }
        // The average, unlike the sum, cannot leave the range of one channel.
        mono[i] = sum / static_cast<float>(channels);
    }
    SoundClip clip;
    clip.name = name;
    clip.samples = resample(mono, rate);
    return clip;
}

std::optional<SoundClip> loadWavFile(const std::string& path, std::string& error) {
    auto fail = [&](const char* what) {
        error = what;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open");
    std::vector<std::uint8_t> bytes;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast, and the limit before any
    // memory is reserved.
    if (size < 0 || static_cast<std::size_t>(size) > kMaxWavBytes)
        return fail("unreadable, or larger than 16 MiB, the most a sound file may be");
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    if (!in) return fail("read failed");
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept. For sfx/shot.wav the clip
    // is named shot.
    std::string stem = path.substr(path.find_last_of('/') + 1);
    if (auto dot = stem.rfind('.'); dot != std::string::npos) stem.resize(dot);
    auto clip = decodeWav(bytes, stem, error);
    // Removes the name that failWith put in front: "shot: no audio data" becomes "no audio data".
    if (!clip) error = error.substr(error.find(": ") + 2);
    return clip;
}

}  // namespace sb
