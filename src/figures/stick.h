#pragma once
// A stick figure: the root of a ragdoll whose body parts are its direct children. It owns
// the figure's health (10 points, shown by the health bar's horizontal scale), the 0.1 s
// damage cooldown, the switch from standing to limp, the dying sequence, tearing and the
// removal two seconds later, and the zombie skins. Items change a figure only through
// these operations and the few fields the figure contract lets them write.
#include <cstddef>
#include <functional>
#include <vector>

#include "host/component.h"
#include "host/handle.h"
#include "host/math.h"

namespace sb {

class Collider;
class TypeRegistry;

class stick final : public Component {
public:
    // childrens entries the behaviour addresses by index: the hinge motors that hold the
    // standing pose, and the legs whose rotation is frozen while standing.
    static constexpr int kMotorEntries[] = {0, 2, 7, 8, 9, 10};
    static constexpr int kFrozenEntries[] = {7, 8, 9, 10};
    static constexpr float kFullHealth = 10;
    static constexpr float kBarPerPoint = 0.175f;  // bar scale at full health: 1.75
    static constexpr float kBarShrink = 5.7f;      // a hit shrinks the bar by minus / 5.7

    std::vector<Ref<Collider>> childrens;  // the body parts, in the template's fixed order
    ObjectRef myCopy;                      // this figure's template (stickId[myId])
    ObjectRef healthBar;
    float health = kFullHealth;  // may go below 0 once limp
    bool death = false;
    bool joint = true;  // joints intact; cleared when torn so tearing happens once
    bool stay = true;   // standing; only stayOff clears it, nothing sets it again
    int stickSkin = 0;  // 0 normal, 1..3 zombie skins
    bool deathing = false;
    float deathingTimer = 0;
    int deathingCount = 0;
    bool naocare = false, helmet = false, znacka = false;
    bool hat = false;
    bool canMinus = true;  // the damage cooldown is open
    int myId = 0;
    bool timer = false;  // the removal countdown runs
    float timerCount = 0;

    // Damage that honours the cooldown.
    void minusHealth(float minus);
    void minusHealthWithSound(float minus);  // cries even when the cooldown blocks the damage
    void minusHealthWithBlood(int minus, Vec3 pos);
    // Healing, capped at full health; the bar is set from health.
    void plusHealth(int plus);
    void addHealth(int addHealth);
    void stayOff();
    // Tearing apart: limp, the hinge joints of the body parts removed, the removal
    // countdown started. `deleteJointsOf` removes only the joints of the `childrens`
    // entries `picked` chooses, so a figure can fall apart into linked pieces.
    void deleteJoints();
    void deleteJointsOf(const std::function<bool(std::size_t entry)>& picked);
    void BrokeJoint();
    void createKrvLimit(Vec2 pos);
    void createKrv(Vec2 pos);
    void changeZombie1();
    void changeZombie2();
    void changeZombie3();

    void start() override;
    void update() override;

private:
    Routine WaitAndCanMinus();
    void closeCooldown();
    void stepDying();
    void takeSkin(const ObjectRef& zombie, int skin);
    Object& entryObject(int index) const;
    Object* presentEntry(int index) const;  // null once the entry's part is removed
    void sag();
};

void registerStick(TypeRegistry& registry);

}  // namespace sb
