#pragma once
// The cars. The self-driving car (content "auto"; `auto` is a C++ keyword, so the class
// is `Auto`) drives once its `go` is set: it pushes its body with (2000, 0) every
// rendered frame, always towards +x whichever way it faces, until its timer passes 2 s of
// game time, that frame included; then it clears `go` and its timer, ready for the next
// drive. `Car` marks the plain car and does nothing.
#include "host/component.h"

namespace sb {

class TypeRegistry;

class Auto final : public Component {
public:
    static constexpr float kDrive = 2.0f;    // seconds of game time
    static constexpr float kPush = 2000;

    bool go = false;   // driving
    float timer = 0;   // seconds driven so far

    void update() override;
};

class Car final : public Component {};

void registerCars(TypeRegistry& registry);

}  // namespace sb
