#pragma once
// Laser guns. Eight of them share this component; the template's `gunIndex` picks the
// damage of a beam and the charging delay before each shot. While the player holds a
// laser gun it charges, flashes its beam (child 0, a trigger) for 0.15 s and charges
// again, for as long as the hold lasts: gun 5 beams at 0.2 s, 0.55 s, 0.9 s... after the
// press. A standing figure whose body part the beam meets is hurt by the gun's damage
// and cries; limp figures are left alone.
#include <optional>

#include "host/component.h"
#include "host/handle.h"

namespace sb {

class TypeRegistry;
class stickPress;

class Gun final : public Component {
public:
    struct Model {
        float damage;         // per beam contact
        float chargingDelay;  // before each shot
    };
    static constexpr Model kModels[] = {
        {0.5f, 2.0f}, {0.85f, 0.4f}, {1.1f, 1.5f}, {1.3f, 2.5f},
        {1.5f, 1.2f}, {1.8f, 0.2f},  {2.0f, 2.1f}, {2.5f, 1.8f},
    };
    static constexpr float kBeamShown = 0.15f;

    int gunIndex = 0;

    void awake() override;   // looks up the damage; finds the gun's stickPress
    void update() override;  // hold tracking
    void onTriggerEnter(const Contact& contact) override;  // the beam

    Routine WaitAndEnableLaser();

    // The model of `index`; none outside 0 to 7 (such a gun fires without charging and
    // does no damage).
    static std::optional<Model> model(int index);

private:
    friend class GunProbe;  // tests read the hold state
    bool held() const;

    bool pressed = false;   // a hold is in progress and its firing chain runs
    float minusHealth = 0;  // damage per beam contact
    // Each hold fires one chain; a chain left over from an earlier hold (released and
    // pressed again while it charged) sees it is no longer the current one and stops, so
    // quick re-grabs never stack chains into rapid fire.
    int chain_ = 0;
    Ref<stickPress> press_;
};

void registerGun(TypeRegistry& registry);

}  // namespace sb
