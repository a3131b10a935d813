#pragma once
// A burning barrel ("bure1(Clone)"). It puffs smoke, two puffs each time more than 0.6 s
// of game time has passed, scattered about its centre; and a standing figure of the first
// three kinds that touches it is knocked out at once with one of the barrel's two
// knock-out sounds. Other figures, and figures already limp, it leaves alone: they may
// still burn in its flames (bureFire).
#include <vector>

#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class AudioSource;
class TypeRegistry;

class bure1 final : public Component {
public:
    static constexpr float kPuffEvery = 0.6f;
    static constexpr int kPuffs = 2;
    static constexpr Vec2 kPuffSpread{0.4f, 0.15f};  // either way of the centre
    static constexpr int kKnockOutClips = 2;         // entries 0 and 1 of `clip`

    float timerCount = 0;       // since the last puffs
    ObjectRef dim;              // the smoke puff template
    Ref<AudioSource> aSource;   // the barrel's own sound source
    std::vector<ClipRef> clip;  // the knock-out sounds

    void update() override;                              // the smoke
    void onTriggerEnter(const Contact& contact) override;  // the knock-out

private:
    void puff();
};

void registerBure1(TypeRegistry& registry);

}  // namespace sb
