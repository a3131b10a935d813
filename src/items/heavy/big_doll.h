#pragma once
// The booby-trapped big doll. A body part that comes into its trigger is blasted away:
// pushed with 35000 from the doll, its sound played and the explosion effect shown where
// the part is; a standing figure loses all its health, goes limp and bleeds there. Then
// the doll rests for 0.2 s of game time, and touches meanwhile do nothing at all.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class BigDoll final : public Component {
public:
    static constexpr float kPush = 35000;
    static constexpr float kRest = 0.2f;       // seconds between blasts
    static constexpr float kBloodLasts = 3;    // seconds

    bool canBoom = true;  // ready to blast

    void onTriggerEnter(const Contact& contact) override;

    Routine WaitAndCanBoom();
};

void registerBigDoll(TypeRegistry& registry);

}  // namespace sb
