#include "figures/stick.h"

#include <algorithm>
#include <cmath>

#include "figures/figure_contract.h"
#include "figures/stick_press.h"
#include "host/physics/collider.h"
#include "host/physics/joint.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "frontend/render/sprite_renderer.h"
#include "host/world.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

namespace {
constexpr float kCooldown = 0.1f;        // seconds of game time between two hits
constexpr float kRemovalDelay = 2.0f;    // from torn to gone
constexpr float kDyingStep = 1.0f;       // one dying step a second
constexpr float kDyingDamage = 2.0f;
constexpr int kDyingSteps = 4;
constexpr float kSplashLifetime = 6.0f;  // the splash removes itself sooner (blood)

// The sprite shown by `to` becomes the one shown by `from`.
void copySprite(const Object& from, Object& to) {
    const SpriteRenderer& look = *require(from.getComponent<SpriteRenderer>(), "sprite on the zombie's part");
    require(to.getComponent<SpriteRenderer>(), "sprite on a body part")->sprite = look.sprite;
}
}  // namespace

Object& stick::entryObject(int index) const {
    return entry(childrens, static_cast<std::size_t>(index), "childrens")->object();
}

Object* stick::presentEntry(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (i >= childrens.size()) throw Fault("missing childrens[" + std::to_string(index) + "] (table too short)");
    Collider* c = childrens[i].get();
    return c ? &c->object() : nullptr;
}

void stick::start() {
    myCopy = entry(findDisplay(world()).stickId, static_cast<std::size_t>(myId), "stickId");
    // A figure's own parts never collide with each other: every pair of their colliders,
    // each pair once.
    Physics& p = physics();
    std::vector<Collider*> own;
    for (auto& part : childrens)
        if (Collider* c = part.get())
            for (Component* x : c->object().components())
                if (auto* cx = dynamic_cast<Collider*>(x)) own.push_back(cx);
    for (std::size_t i = 0; i < own.size(); ++i)
        for (std::size_t j = i + 1; j < own.size(); ++j) p.ignoreCollision(*own[i], *own[j]);
}

void stick::update() {
    if (timer) {
        timerCount += time().deltaTime();
        if (timerCount > kRemovalDelay) world().destroy(&object());
    }
    if (deathing && stay) stepDying();
}

void stick::stepDying() {
    deathingTimer += time().deltaTime();
    if (deathingTimer <= kDyingStep) return;
    deathingTimer = 0;
    ++deathingCount;
    minusHealth(kDyingDamage);
    cry(*this);
    if (health <= 0) stayOff();
    if (deathingCount >= kDyingSteps) {
        deathing = false;
        deathingTimer = 0;
        deathingCount = 0;
    }
}

void stick::minusHealth(float minus) {
    if (!canMinus) return;
    health -= minus;
    // The bar shrinks from where it is, not from health: healing sets it back exactly.
    Object& bar = *healthBar;
    Vec2 s = bar.localScale();
    bar.setLocalScale({s.x - minus / kBarShrink, s.y});
    if (health <= 0) stayOff();
    closeCooldown();
}

void stick::minusHealthWithSound(float minus) {
    minusHealth(minus);
    cry(*this);
}

void stick::minusHealthWithBlood(int minus, Vec3) { minusHealth(static_cast<float>(minus)); }

void stick::plusHealth(int plus) {
    health = std::min(health + static_cast<float>(plus), kFullHealth);
    Object& bar = *healthBar;
    bar.setLocalScale({health * kBarPerPoint, bar.localScale().y});
}

void stick::addHealth(int amount) { plusHealth(amount); }

void stick::stayOff() {
    if (!stay) return;
    health = 0;
    stay = false;
    healthBar->setActive(false);
    // A part the printer swallowed is gone from its entry; the rest of the figure still
    // goes limp rather than stopping at the gap with its legs held up.
    for (int i : kMotorEntries)
        if (Object* part = presentEntry(i))
            require(part->getComponent<HingeJoint>(), "hinge joint on a motor entry")->setUseMotor(false);
    for (int i : kFrozenEntries)
        if (Object* part = presentEntry(i))
            require(part->getComponent<RigidBody>(), "rigid body on a leg entry")->setFreezeRotation(false);
    sag();
}

// Knocked out standing straight and still, a whole figure would balance on its straight
// legs until rounding tipped it, seconds later; it starts to tip at once, the way it leans,
// or the way it faces when it stands exactly upright: every part turns with one spin about
// the figure's centre of mass, as a stiff body starting to fall would. A figure held by the
// pointer or coming apart is left as it is.
void stick::sag() {
    constexpr float kUpright = 5;   // degrees of lean
    constexpr float kStill = 0.5f;  // units per second
    constexpr float kSpin = 30;     // degrees per second
    Object* torso = presentEntry(1);
    RigidBody* trb = torso ? torso->getComponent<RigidBody>() : nullptr;
    if (!trb || !joint) return;
    const float lean = std::remainder(torso->rotation(), 360.0f);
    if (std::fabs(lean) > kUpright || std::fabs(trb->angularVelocity()) > kSpin || trb->velocity().length() > kStill)
        return;
    const float spin = (lean > 0.5f ? 1 : lean < -0.5f ? -1 : object().lossyScale().x < 0 ? 1 : -1) * kSpin;
    std::vector<RigidBody*> parts;
    Vec2 centre{0, 0};
    float mass = 0;
    for (std::size_t i = 0; i < childrens.size(); ++i)
        if (Object* part = presentEntry(static_cast<int>(i)))
            if (RigidBody* rb = part->getComponent<RigidBody>(); rb && rb->bodyType() == BodyType::Dynamic) {
                if (const stickPress* held = part->getComponent<stickPress>(); held && held->press) return;
                parts.push_back(rb);
                centre = centre + rb->worldCenterOfMass() * rb->mass();
                mass += rb->mass();
            }
    if (!(mass > 0)) return;
    centre = centre * (1 / mass);
    const float w = spin * kDegToRad;
    for (RigidBody* rb : parts) {
        const Vec2 r = rb->worldCenterOfMass() - centre;
        rb->setVelocity(rb->velocity() + Vec2{-w * r.y, w * r.x});
        rb->setAngularVelocity(rb->angularVelocity() + spin);
    }
}

void stick::deleteJoints() {
    deleteJointsOf([](std::size_t) { return true; });
}

void stick::deleteJointsOf(const std::function<bool(std::size_t entry)>& picked) {
    joint = false;  // first, so going limp does not tip a figure that is coming apart
    stayOff();
    for (std::size_t i = 0; i < childrens.size(); ++i) {
        Collider* c = childrens[i].get();
        if (!c || !picked(i)) continue;
        for (Component* comp : c->object().components())
            if (dynamic_cast<HingeJoint*>(comp)) world().destroy(comp);
    }
    joint = false;
    timer = true;
}

void stick::BrokeJoint() {
    // Every broken joint cries; the countdown started by the first keeps running.
    cry(*this);
    joint = false;
    stayOff();
    timer = true;
}

void stick::createKrvLimit(Vec2 pos) {
    if (!canMinus) return;
    Object& splashTemplate = *findDisplay(world()).krvObject;
    Object* splash = world().instantiate(splashTemplate, Placement{pos, 0.0f, nullptr, true});
    world().destroy(splash, kSplashLifetime);
    closeCooldown();
}

void stick::createKrv(Vec2) {}

// The zombie operations take their templates crosswise: the first skin is the second
// template and the second skin the first.
void stick::changeZombie1() { takeSkin(findDisplay(world()).zombie2Real, 1); }
void stick::changeZombie2() { takeSkin(findDisplay(world()).zombie1Real, 2); }
void stick::changeZombie3() { takeSkin(findDisplay(world()).zombie3Real, 3); }

void stick::takeSkin(const ObjectRef& zombie, int skin) {
    stick& look = *require(zombie->getComponent<stick>(), "stick on the zombie template");
    for (std::size_t i = 0; i < childrens.size(); ++i) {
        Object& to = entryObject(static_cast<int>(i));
        Object& from = entry(look.childrens, i, "zombie childrens")->object();
        copySprite(from, to);
    }
    stickSkin = skin;
}

void stick::closeCooldown() {
    canMinus = false;
    WaitAndCanMinus();
}

Routine stick::WaitAndCanMinus() {
    co_await wait(kCooldown);
    canMinus = true;
}

void registerStick(TypeRegistry& r) {
    using s = stick;
    r.add<stick>("stick")
        .field("childrens", &s::childrens)
        .field("myCopy", &s::myCopy)
        .field("healthBar", &s::healthBar)
        .field("health", &s::health)
        .field("death", &s::death)
        .field("joint", &s::joint)
        .field("stay", &s::stay)
        .field("stickSkin", &s::stickSkin)
        .field("deathing", &s::deathing)
        .field("deathingTimer", &s::deathingTimer)
        .field("deathingCount", &s::deathingCount)
        .field("naocare", &s::naocare)
        .field("helmet", &s::helmet)
        .field("znacka", &s::znacka)
        .field("hat", &s::hat)
        .field("canMinus", &s::canMinus)
        .field("myId", &s::myId)
        .field("timer", &s::timer)
        .field("timerCount", &s::timerCount)
        .operation("stayOff", &s::stayOff)
        .operation("deleteJoints", &s::deleteJoints)
        .operation("BrokeJoint", &s::BrokeJoint)
        .operation("changeZombie1", &s::changeZombie1)
        .operation("changeZombie2", &s::changeZombie2)
        .operation("changeZombie3", &s::changeZombie3);
}

}  // namespace sb
