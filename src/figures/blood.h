#pragma once
// A blood splash: a copy of the scene controller's `krvObject`, a small group of
// droplets (each a collider with a rigid body). Before its first frame every droplet gets
// its own size and push; two seconds after it was enabled the splash removes itself.
#include <vector>

#include "host/component.h"
#include "host/handle.h"

namespace sb {

class Collider;
class TypeRegistry;

class blood final : public Component {
public:
    static constexpr float kMinScale = 0.2f, kMaxScale = 0.5f;
    static constexpr float kMaxPush = 150.0f;  // per axis, either way
    static constexpr float kLifetime = 2.0f;

    float timer = 0;
    bool go = false;
    std::vector<Ref<Collider>> childrens;  // the droplets, filled before the first frame

    void onEnable() override;
    void start() override;
    void update() override;

private:
    float scale = 0;  // the size of the droplet being set up
};

void registerBlood(TypeRegistry& registry);

}  // namespace sb
