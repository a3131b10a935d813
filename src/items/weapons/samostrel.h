#pragma once
// The crossbow, the one hand weapon that aims by itself. While the player holds it, it
// turns every physics step so that its front points at the nearest figure's torso, shows
// its drawn picture and shoots a real arrow once a second of game time, starting a second
// after the hold begins; released, it shows its relaxed picture again. The two pictures
// are the scene controller's `luk` table (0 relaxed, 1 drawn). Arrows are pushed out of
// the crossbow's front and join the live-object list, so delete-all clears them.
#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class TypeRegistry;
class SpriteRenderer;
class stickPress;

class Samostrel final : public Component {
public:
    static constexpr float kReload = 1.0f;       // from drawing the string to the shot
    static constexpr float kArrowAhead = 0.5f;   // the arrow starts this far along the aim
    static constexpr float kArrowForce = 1200;   // for one physics step

    ObjectRef strela;  // the arrow template
    float timer = 0;   // not used

    void awake() override;  // finds the crossbow's stickPress; starts the first routine
    void fixedUpdate() override;

    Routine WaitAndCreateArrow(bool repeat);

private:
    friend class SamostrelProbe;  // tests read the aim
    bool held() const;
    void showLuk(std::size_t index);
    bool showsLuk(std::size_t index);
    // The crossbow's front is its local x axis, or the opposite one when it was made
    // mirrored; the aim turns the front, so a mirrored crossbow shoots the way it looks.
    bool mirrored() const;
    float aimAngle() const;  // where the front points, degrees
    void shoot();

    KeptComponent<SpriteRenderer> look_;  // asked every step while not held
    float rot_z = 0;  // last aiming angle, degrees
    Vec3 diff;        // last unit direction to the target
    bool col = false; // not used
    bool go = false;  // a shooting chain was started for the current hold
    // Each hold shoots one chain; the routine started when the crossbow was made and any
    // chain left from an earlier hold stop at their next shot, so a crossbow picked up
    // quickly, or let go and picked up again, never shoots twice a second.
    int chain_ = 0;
    Ref<stickPress> press_;
};

void registerSamostrel(TypeRegistry& registry);

}  // namespace sb
