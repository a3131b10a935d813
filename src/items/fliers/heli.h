#pragma once
// The helicopter: switched on by its launcher button, it nearly loses its weight, is
// lifted by a steady force and draws its two rotors (children 0 and 1) spinning; switched
// off it falls at 1.4 times gravity with its rotors at rest. The weight settings apply once
// per change of the engine, so a script or a rotor may read `turnedOn` at any time.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class Heli final : public Component {
public:
    static constexpr float kGravityOn = 0.1f;
    static constexpr float kGravityOff = 1.4f;
    static constexpr Vec2 kLift{0, 250};  // once per rendered frame while on
    static constexpr float kRotorStep = 0.4f;  // horizontal scale per rendered frame

    bool turnedOn = false;  // the engine runs

    void update() override;

private:
    bool vrt1 = false;  // rotor 1 is being widened (else narrowed)
    bool vrt2 = false;  // rotor 2 likewise
    bool trn = false;   // the engine-on weight is in force
};

// One frame of a rotor's swing: a step of kRotorStep towards +1 while `widening`, towards
// -1 otherwise; at an end the rotor turns round and holds its scale for that frame.
void swingRotor(Object& rotor, bool& widening);

void registerHeli(TypeRegistry& registry);

}  // namespace sb
