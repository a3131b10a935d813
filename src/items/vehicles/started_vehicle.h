#pragma once
// The small vehicles the player starts with the switch on them: the bicycle, the lawn
// mower, the motorbike, the segway and the scooter. They are one behaviour, told once in
// `StartedVehicle`: `StartGo` runs the engine for 2.5 s, and while it runs the vehicle's
// own body is pushed once a rendered frame by the member's force, forwards in the way it
// faced when it was started and always a little upwards. Members differ only by their row
// in the table below. Whatever a vehicle does to a figure, it does through the physics.
#include "host/component.h"

namespace sb {

class TypeRegistry;

struct VehicleKind {
    float fx;  // the horizontal push, towards the way the vehicle faced at its start
    float fy;  // the vertical push, always upwards
};

// The family, one row a member.             fx     fy
inline constexpr VehicleKind kBiciklaKind{1400, 200};
inline constexpr VehicleKind kKosacicaKind{1500, 300};
inline constexpr VehicleKind kMotorKind{2200, 300};
inline constexpr VehicleKind kSegwayKind{800, 300};
inline constexpr VehicleKind kSkuterKind{1800, 300};

class StartedVehicle : public Component {
public:
    static constexpr float kRunSeconds = 2.5f;

    bool prekidac = false;  // the engine runs

    // Starts a run. A running engine is neither restarted nor lengthened, and keeps the
    // direction it started with, so turning the vehicle round mid-run changes nothing.
    void StartGo();
    void update() override;

    bool side() const { return side_; }  // true: the run pushes towards +x

protected:
    explicit StartedVehicle(const VehicleKind& kind) : kind_(kind) {}

private:
    Routine WaitAndPrekidac();

    const VehicleKind& kind_;
    bool side_ = false;
};

class Bicikla final : public StartedVehicle {
public:
    Bicikla() : StartedVehicle(kBiciklaKind) {}
};
class Kosacica final : public StartedVehicle {
public:
    Kosacica() : StartedVehicle(kKosacicaKind) {}
};
class Motor final : public StartedVehicle {
public:
    Motor() : StartedVehicle(kMotorKind) {}
};
class Segway final : public StartedVehicle {
public:
    Segway() : StartedVehicle(kSegwayKind) {}
};
class Skuter final : public StartedVehicle {
public:
    Skuter() : StartedVehicle(kSkuterKind) {}
};

void registerStartedVehicles(TypeRegistry& registry);

}  // namespace sb
