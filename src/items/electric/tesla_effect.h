#pragma once
// The spark's own clock: a spark removes itself once it has shown for 0.1 s of game time,
// so sparks linger in slow motion along with everything else.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class teslaEffect final : public Component {
public:
    static constexpr float kLifetime = 0.1f;

    void update() override;

private:
    friend void registerTeslaEffect(TypeRegistry&);
    float timer = 0;  // game time the spark has existed
};

void registerTeslaEffect(TypeRegistry& registry);

}  // namespace sb
