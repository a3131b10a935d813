#pragma once
// An explosive barrel ("bure2(Clone)"). Another explosion or a rocket arms it (exp = 1);
// 0.2 s of game time later it explodes: a radius-7 blast that arms the barrels around it,
// the automatic slow motion, its sound and the explosion effect. The spent barrel stays,
// hidden and with its first collider off, for the length of its sound.
#include "host/assets.h"
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class AudioSource;
class TypeRegistry;

class bureExplode final : public Component {
public:
    enum State { Idle = 0, Armed = 1, Exploding = 2 };
    static constexpr float kFuse = 0.2f;

    Ref<AudioSource> aSource;
    ClipRef audioClip;  // its length is also how long the spent barrel stays
    ObjectRef explosion;
    float timer = 0;
    int exp = Idle;

    void update() override;  // the fuse
    void explode();          // only while exp is 2
};

void registerBureExplode(TypeRegistry& registry);

}  // namespace sb
