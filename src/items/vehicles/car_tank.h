#pragma once
// The driving tanks ("tank4(Clone)", "tank5(Clone)", "tank8(Clone)"): their launcher
// button calls `CallGo`, and the tank drives for 2 s, pushed along the floor by `force`
// in whichever way it faces in each frame, so a tank turned round mid-drive turns back.
//
// Every call starts its own stop routine and none is cancelled: a second call within the
// drive does not lengthen it, and a call after the first drive ended is cut short by the
// routine of the call before it.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class CarTank final : public Component {
public:
    static constexpr float kDriveSeconds = 2.0f;

    bool go = false;    // the tank is driving
    float force = 0;    // the drive's horizontal push; the template gives it

    void CallGo();
    void update() override;

private:
    Routine WaitAndStopGo();
};

void registerCarTank(TypeRegistry& registry);

}  // namespace sb
