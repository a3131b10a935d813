#pragma once
// A clip of steady sound of a given length, for tests that time playback.
#include "assets/sound_clip.h"

namespace sb::test {

inline SoundClip clipOf(const char* name, float seconds) {
    SoundClip c;
    c.name = name;
    c.samples.assign(static_cast<std::size_t>(seconds * kSampleRate), 0.25f);
    return c;
}

}  // namespace sb::test
