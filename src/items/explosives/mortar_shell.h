#pragma once
// The mortar's shell: it explodes at the first collision of any kind, with the heavy blast
// of barrels (radius 7, arming the barrels around it) but without the slow motion, its own
// sound and its own explosion effect. Its collider going off is what keeps it from
// exploding twice.
#include "host/component.h"
#include "host/handle.h"

namespace sb {

class TypeRegistry;

class minobacacRaketa final : public Component {
public:
    ObjectRef explosion;  // the explosion effect template

    void onCollisionEnter(const Contact& contact) override;
};

void registerMinobacacRaketa(TypeRegistry& registry);

}  // namespace sb
