#pragma once
// The jump ramp: a figure's part that lands on its pad (the trigger) is thrown straight
// up, and the ramp shows its pressed picture, entry 1 of the scene controller's
// `skakaonica` table, until a little over 0.1 s of game time after the first throw;
// then entry 0, at rest, again. More throws meanwhile do not lengthen the press. The
// ramp's spring sounds on its own sound source, when it has one, each time it goes down.
#include <cstddef>

#include "host/component.h"

namespace sb {

class TypeRegistry;

class skakaonica final : public Component {
public:
    static constexpr float kThrow = 30000;      // upwards, on the landing part
    static constexpr float kPressedFor = 0.1f;  // seconds of game time

    void update() override;
    void onTriggerEnter(const Contact& contact) override;

    bool pressed() const { return jump; }

private:
    void show(std::size_t look);

    bool jump = false;     // the pressed picture is shown
    float timerJump = 0;   // how long it has been shown
};

void registerSkakaonica(TypeRegistry& registry);

}  // namespace sb
