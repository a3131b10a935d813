#pragma once
// The sewing machine. Switched on (`prekidac`), each `GoIspljivanje` starts a firing
// routine: every 2 s of game time it shoots a crochet hook (the scene controller's
// `heklicaCopy`) out of its -x side, the needle's, mirrored or not; the hook is harmful
// until it strikes, pushed once with 1500 and added to the live-object list, and the
// machine thunks (its sound source). A routine that finds the machine switched off at the
// end of its wait ends there, without a last shot. Each call starts a routine of its own,
// so a second call while one runs doubles the rate of fire.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Sivaca final : public Component {
public:
    static constexpr float kInterval = 2.0f;
    static constexpr float kPush = 1500;   // for one physics step
    static constexpr float kOutX = 1.5f;   // the hook starts this far along -x...
    static constexpr float kOutY = 1.0f;   // ...and this far along -y of the shot direction

    bool prekidac = false;  // switched on

    void GoIspljivanje();

    Routine WaitAndIspali();

private:
    void ispali();
};

void registerSivaca(TypeRegistry& registry);

}  // namespace sb
