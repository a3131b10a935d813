/*
 * Builds WAV images byte by byte in memory, decodes them and compares the samples with values
 * worked out by hand. The wav helper writes the header from whatever fields it is given, sound or
 * not, so the same helper makes both the good files and the ones that must be refused with an
 * exact message. One test goes through the disk to cover loading by path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "assets/wav.h"

namespace sb {
namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's own order; bits
// above the sixteenth are dropped.
void put16(std::vector<std::uint8_t>& b, unsigned v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// A WAV file with the given header fields and raw sample bytes; `extra` goes between fmt and data.
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data,
                              bool withExtraChunk = false) {
    // The RIFF size in bytes 4 to 7 stays 0, so the decoder is held to finding the chunks without
    // it.
    std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    // The length of the PCM fmt body that follows: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    if (withExtraChunk) {  // odd-sized, so the pad byte must be skipped
        b.insert(b.end(), {'L', 'I', 'S', 'T'});
        put32(b, 3);
        b.insert(b.end(), {1, 2, 3, 0});
    }
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, static_cast<std::uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<std::uint8_t> pcm16(std::initializer_list<int> values) {
    std::vector<std::uint8_t> b;
    for (int v : values) put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    return b;
}

TEST(Wav, DecodesSixteenBitMonoAndMixesStereo) {
    std::string error;
    auto mono = decodeWav(wav(1, 1, kSampleRate, 16, pcm16({0, 16384, -32768, 32767}), true), "m", error);
    ASSERT_TRUE(mono) << error;
    // Each value is divided by 32768, so 16384 gives 0.5 and 32767 stays just under 1. These are
    // exact binary fractions, which is why plain equality works.
    EXPECT_EQ(mono->samples, (std::vector<float>{0, 0.5f, -1, 32767 / 32768.0f}));
    EXPECT_EQ(mono->name, "m");

    auto stereo = decodeWav(wav(1, 2, kSampleRate, 16, pcm16({16384, 0, -16384, -16384})), "s", error);
    ASSERT_TRUE(stereo) << error;
    // Left and right are averaged: 16384 and 0 make 8192, which is 0.25.
    EXPECT_EQ(stereo->samples, (std::vector<float>{0.25f, -0.5f}));
}

TEST(Wav, DecodesEightBitUnsigned) {
    std::string error;
    auto clip = decodeWav(wav(1, 1, kSampleRate, 8, {128, 255, 0, 192}), "e", error);
    ASSERT_TRUE(clip) << error;
    // Eight-bit samples are centred on 128: 192 gives (192 - 128) / 128 = 0.5.
    EXPECT_EQ(clip->samples, (std::vector<float>{0, 127 / 128.0f, -1, 0.5f}));
}

TEST(Wav, ResamplesToTheCommonRateKeepingLengthAndPitch) {
    // One second of 100 Hz sine at 22050 Hz.
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 22050; ++i) put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(20000 * std::sin(2 * M_PI * 100 * i / 22050.0)))));
    std::string error;
    auto clip = decodeWav(wav(1, 1, 22050, 16, data), "r", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, kSampleRate);
    EXPECT_NEAR(clip->length(), 1.0f, 0.001f);
    int crossings = 0;
    for (std::size_t i = 1; i < clip->samples.size(); ++i) crossings += clip->samples[i - 1] < 0 && clip->samples[i] >= 0;
    // The count alone would also hold for samples left as they were; with the length check above
    // it fixes the pitch.
    EXPECT_NEAR(crossings, 100, 1);
}

TEST(Wav, BadFilesGiveReasons) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    // Its first 20 bytes, used in the last case, are the 12-byte RIFF header and the fmt id and
    // size, so the 16 bytes promised are all absent.
    std::vector<std::uint8_t> noData = wav(1, 1, kSampleRate, 16, {});
    // The format 3 case also has 32-bit samples, so its message shows that the format is judged
    // before the sample size.
    const Case cases[] = {
        {{'R', 'I', 'F', 'F'}, "x: not a RIFF/WAVE file"},
        {wav(3, 1, kSampleRate, 32, pcm16({0, 0})), "x: format 3 is not PCM"},
        {wav(1, 1, kSampleRate, 24, {0, 0, 0}), "x: 24-bit samples (expected 8 or 16)"},
        {wav(1, 6, kSampleRate, 16, pcm16({0, 0, 0, 0, 0, 0})), "x: 6 channels (expected 1 or 2)"},
        {wav(1, 1, 50, 16, pcm16({0})), "x: sample rate 50 is out of range"},
        {noData, "x: no audio data"},
        {std::vector<std::uint8_t>(noData.begin(), noData.begin() + 20), "x: fmt chunk is too short"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeWav(c.bytes, "x", error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(Wav, TruncatedDataPlaysWhatIsThere) {
    auto bytes = wav(1, 1, kSampleRate, 16, pcm16({100, 200, 300, 400}));
    // The header still promises 8 bytes, but 5 remain: two whole samples and one odd byte.
    bytes.resize(bytes.size() - 3);  // half of the third sample and the fourth are gone
    std::string error;
    auto clip = decodeWav(bytes, "t", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples.size(), 2u);
}

TEST(Wav, LoadsFilesByPath) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "beep.wav";
    auto bytes = wav(1, 1, kSampleRate, 16, pcm16({1000, -1000}));
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is loaded.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    auto clip = loadWavFile(path.string(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "beep");
    EXPECT_FALSE(loadWavFile("/nonexistent/a.wav", error));
    EXPECT_EQ(error, "cannot open");  // the caller names the file
}

}  // namespace
}  // namespace sb
