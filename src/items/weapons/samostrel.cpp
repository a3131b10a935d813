/*
 * Steers the crossbow and times its shots. fixedUpdate runs the hold: it starts a shooting chain,
 * turns the object towards the nearest torso, and puts the relaxed picture back after release.
 * WaitAndCreateArrow runs beside it, waiting, shooting and then starting its own successor. The
 * two share `chain_`, which tells a waiting routine that a newer hold has begun, and the object's
 * rotation, which shoot() reads at the moment of firing.
 */
#include "items/weapons/samostrel.h"

#include <cmath>

#include "figures/stick_press.h"
#include "frontend/audio/audio_source.h"
#include "frontend/render/sprite_renderer.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/weapons/arrow.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void Samostrel::awake() {
    press_ = getComponent<stickPress>();
    WaitAndCreateArrow(true);
}

bool Samostrel::held() const {
    const stickPress* press = press_.get();
    return press && press->press;
}

bool Samostrel::mirrored() const { return object().localScale().x < 0; }

// Undoes the half turn that fixedUpdate adds for a mirrored crossbow: a target straight above
// gives rot_z 90, a rotation of 270 and an aim of 90 again.
float Samostrel::aimAngle() const { return object().rotation() - (mirrored() ? 180.0f : 0.0f); }

void Samostrel::showLuk(std::size_t index) {
    require(look_.of(*this), "the crossbow's sprite renderer")->sprite =
        entry(findDisplay(world()).luk, index, "luk");
}

// Answers false when the renderer or the table entry is absent, where showLuk requires both.
bool Samostrel::showsLuk(std::size_t index) {
    const SpriteRenderer* look = look_.of(*this);
    const auto& luk = findDisplay(world()).luk;
    return look && index < luk.size() && look->sprite == luk[index];
}

void Samostrel::fixedUpdate() {
    if (!held()) {
        if (showsLuk(1)) {
            showLuk(0);
            go = false;
        }
        return;
    }
    if (!go) {
        showLuk(1);
        go = true;
        ++chain_;
        WaitAndCreateArrow(true);
    }
    // With no torso in the room the crossbow keeps its orientation.
    Object& self = object();
    const Object* torso = findDisplay(world()).getNearestStick(self.position());
    if (!torso) return;
    const Vec2 to = torso->position() - self.position();
    // A torso exactly on the crossbow gives no direction to normalize, so the last aim stays.
    if (to.length() == 0) return;
    const Vec2 along = to.normalized();
    diff = Vec3{along.x, along.y, 0};
    rot_z = std::atan2(along.y, along.x) * kRadToDeg;
    self.setRotation(rot_z + (mirrored() ? 180.0f : 0.0f));
    // The aim holds the crossbow: a spin left from the swing on the pointer would carry
    // it off the target within the step.
    if (RigidBody* body = getComponent<RigidBody>()) body->setAngularVelocity(0);
}

Routine Samostrel::WaitAndCreateArrow(bool repeat) {
    const int chain = chain_;
    showLuk(1);
    co_await wait(kReload);
    // The routine from awake carries chain 0; the first hold raises `chain_` to 1, so that routine
    // ends here without a shot.
    if (!repeat || !held() || chain != chain_) co_return;
    shoot();
    showLuk(0);
    require(getComponent<AudioSource>(), "the crossbow's own sound source")->play();
    WaitAndCreateArrow(held());
}

void Samostrel::shoot() {
    Object& self = object();
    const Vec2 from = self.position();
    Object& shot = *world().instantiate(*require(strela.get(), "the arrow template"),
                                        Placement{from + Vec2{kArrowAhead, 0}, 0.0f, nullptr, false});
    Arrow& arrow = *require(shot.getComponent<Arrow>(), "Arrow on the arrow template");
    // The arrow is created unrotated beside the crossbow, swung about its position onto the aim,
    // and only then switched on.
    arrow.RotateAround(from, aimAngle());
    shot.setActive(true);
    arrow.canMinus = true;
    // The arrow leaves through the crossbow's own outline; it must not knock on it.
    for (Collider* mine : shot.getComponentsInChildren<Collider>())
        for (Collider* its : self.getComponentsInChildren<Collider>(true)) physics().ignoreCollision(*mine, *its);
    const Vec2 out = (shot.position() - from).normalized();
    require(shot.getComponent<RigidBody>(), "the arrow's rigid body")->addForce(out * kArrowForce);
    findDisplay(world()).globalList.emplace_back(&shot);
}

void registerSamostrel(TypeRegistry& r) {
    r.add<Samostrel>("Samostrel").field("strela", &Samostrel::strela).field("timer", &Samostrel::timer);
}

}  // namespace sb
