#pragma once
// The chimney (`Dimnjak`) and the truck (`Kamion`): a body part that enters the machine's
// trigger tears its figure apart once and is flung, every time, whatever state its figure
// is in. They are one behaviour and differ only by the fling in their row below.
//
// Tearing a figure whose joints are intact (`joint`, not `stay`: a limp figure that is
// still whole is torn too): each hinge of its body parts goes with chance one half, it
// cries at its voice's own pitch, goes limp, is marked torn (it disappears two seconds
// later) and the machine plays its own sound. A second part of a torn figure is only flung.
#include "host/component.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;
class stick;

// The force on the touching part: `force`, plus a sideways share drawn from the integers
// -spread .. spread-1 (a spread of 0 adds none).
struct FlingKind {
    Vec2 force;
    int spread;
};

//                                       force            spread
inline constexpr FlingKind kChimneyFling{{0, 4200}, 500};   // up, a little to either side
inline constexpr FlingKind kTruckFling{{-6000, 500}, 0};    // sideways, off its front

class TearingMachine : public Component {
public:
    void onTriggerEnter(const Contact& contact) override;

protected:
    explicit TearingMachine(const FlingKind& kind) : kind_(kind) {}

private:
    void tear(stick& figure);
    Vec2 fling();

    const FlingKind& kind_;
};

class Dimnjak final : public TearingMachine {
public:
    Dimnjak() : TearingMachine(kChimneyFling) {}
};

class Kamion final : public TearingMachine {
public:
    Kamion() : TearingMachine(kTruckFling) {}
};

void registerTearingMachines(TypeRegistry& registry);

}  // namespace sb
