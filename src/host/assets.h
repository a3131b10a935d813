#pragma once
// References from component fields to content assets (vector sprites, sound clips).
// Assets are loaded once at start and live as long as the program, so a reference keeps
// the name for state dumps and a plain pointer to the immutable asset. A loaded asset is
// the one entry of its name, so two references to it are equal without their names being
// compared; two to nothing are equal when they name the same thing.
#include <string>

namespace sb {

struct Sprite;
struct SoundClip;

struct SpriteRef {
    std::string name;
    const Sprite* sprite = nullptr;
    explicit operator bool() const { return sprite != nullptr; }
    bool operator==(const SpriteRef& o) const { return sprite == o.sprite && (sprite || name == o.name); }
};

struct ClipRef {
    std::string name;
    const SoundClip* clip = nullptr;
    explicit operator bool() const { return clip != nullptr; }
    bool operator==(const ClipRef& o) const { return clip == o.clip && (clip || name == o.name); }
};

}  // namespace sb
