#pragma once
// The printer: a figure the player holds against it loses the body part that touched it,
// and 1.5 s later a fresh copy of that figure's kind is printed 1.5 units above the
// printer's origin. The copy comes out limp and crying, shoots up from its torso, falls
// apart 0.05 s later and disappears two seconds after that. A figure that merely falls or
// is pushed onto the printer is left alone, and so is every contact while a print runs.
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;

class Stampac final : public Component {
public:
    static constexpr float kPrintDelay = 1.5f;       // seconds from the swallow to the copy
    static constexpr float kAbove = 1.5f;            // the copy's origin above the printer's
    static constexpr Vec2 kLaunch{0, 25000};         // on the copy's torso, child 1
    static constexpr float kFallApartDelay = 0.05f;  // seconds from the copy to its tearing
    // The copy's first children lose their hinges: before child k, n is drawn from
    // kTornAtLeast..kTornAtMost and the tearing stops once k reaches n.
    static constexpr int kTornAtLeast = 3, kTornAtMost = 5;

    void onCollisionEnter(const Contact& contact) override;

    bool printing() const { return called; }

private:
    friend void registerStampac(TypeRegistry&);
    Routine WaitAndExplode();
    Object& print();
    void fallApart(Object& copy);

    ObjectRef obj;        // the figure template to print: the touching figure's myCopy
    bool called = false;  // a print is in progress
};

void registerStampac(TypeRegistry& registry);

}  // namespace sb
