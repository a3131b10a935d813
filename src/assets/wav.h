#pragma once
// WAV files: PCM 8-bit unsigned or 16-bit signed, mono or stereo (mixed to mono), any
// sample rate (resampled to kSampleRate so every clip has the same rate).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "assets/sound_clip.h"

namespace sb {

// `name` goes into the clip and into error messages.
std::optional<SoundClip> decodeWav(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error);
// The error says what is wrong, not where: the caller names the file.
std::optional<SoundClip> loadWavFile(const std::string& path, std::string& error);

}  // namespace sb
