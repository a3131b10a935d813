#pragma once
// How a rifle fires physical bullets: this sits on the rifle's child 0 (its muzzle flash),
// and every time `puska` shows that child it sends out a copy of `bullet`, an inactive
// bullet kept inside the rifle's template, from this object's position along the barrel
// (this object's +x, mirrored with the rifle). The copy is free of the rifle, never
// collides with it, and takes the rifle's velocity plus `speed`.
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class TypeRegistry;

class BulletRelease final : public Component {
public:
    ObjectRef bullet;   // the bullet to copy (carries metak1 and a rigid body)
    float speed = 50;   // units per second along the barrel

    void onEnable() override;
};

void registerBulletRelease(TypeRegistry& registry);

}  // namespace sb
