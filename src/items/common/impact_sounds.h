#pragma once
// Impacts you can hear. Two solid bodies that meet faster than a few units a second (or a
// body and the room) make a short sound by what they are made of: a figure thuds, metal
// clinks, anything else knocks like wood. Louder the harder they meet, pitched to the time
// scale like the game's other sounds, at most a few a frame, and none in a scene's first
// second, while what it was made with settles.
//
// `ImpactSounds` sits once in a scene (on the main camera) and hears every impact through
// the physics' impact hook. A template says what it is made of with an `ImpactMaterial`
// on its root; figures are known by the figure contract.
#include <cstdint>
#include <string>
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/physics/physics.h"

namespace sb {

class AudioSource;
class Collider;
class TypeRegistry;

class ImpactMaterial final : public Component {
public:
    std::string material = "wood";  // "metal" or "wood" (figures need none)
};

enum class Material { Figure, Metal, Wood };

class ImpactSounds final : public Component {
public:
    ClipRef thud, clink, knock;

    static constexpr float kQuietest = 3;    // units a second along the contact normal
    static constexpr float kLoudest = 15;    // full volume from here
    static constexpr float kLeastVolume = 0.15f;
    static constexpr int kPerFrame = 3;
    static constexpr int kVoices = 4;
    static constexpr double kQuietStart = 1;  // seconds of game time after the scene starts

    void awake() override;
    void onDestroy() override;

    // What the body under `c` is made of.
    static Material materialOf(const Collider& c);
    // The volume of an impact at this speed: 0 below the quietest.
    static float volumeAt(float speed);

private:
    void heard(const Physics::Impact& impact);

    std::vector<Ref<AudioSource>> voices_;
    std::size_t next_ = 0;
    double startedAt_ = 0;
    std::int64_t frame_ = -1;
    int playedThisFrame_ = 0;
};

void registerImpactSounds(TypeRegistry& r);

}  // namespace sb
