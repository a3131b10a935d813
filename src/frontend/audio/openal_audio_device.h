#pragma once
// Sound through OpenAL Soft. Voices are virtual: the device keeps a fixed pool of AL
// sources and lends one to a voice when it plays, taking back the longest-playing one
// when all are busy, so any number of objects can own sound sources while at most
// `poolSize` sounds are heard at once.
#include <memory>

#include "frontend/audio/audio_device.h"

namespace sb {

constexpr int kVoicePoolSize = 64;

// Null when no OpenAL device opens (logged once by the caller's fallback).
std::unique_ptr<AudioDevice> openOpenAlDevice(int poolSize = kVoicePoolSize);

}  // namespace sb
