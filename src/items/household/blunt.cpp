/*
 * Three kinds of blow take the same route: the struck object is resolved to the figure that owns
 * it, then each component applies its own conditions before doing harm. A fired hook must still be
 * armed, a swung item must be held and spinning fast, and the cactus asks only for a standing
 * figure. Health, blood and knock-outs go through the figure's methods, while pushes act on the
 * struck part alone.
 */
#include "items/household/blunt.h"

#include <cmath>
#include <string>

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/common/push_away.h"
#include "items/household/held_use.h"
#include "items/weapons/damage_by_name.h"

namespace sb {

namespace {

// The figure owning the struck object, or null when it is not a body part.
stick* struckFigure(const Contact& contact) {
    if (!isBodyPart(*contact.object)) return nullptr;
    return require(owningFigure(*contact.object), "the figure owning the body part");
}

RigidBody& bodyOf(const Object& o, const char* what) { return *require(o.getComponent<RigidBody>(), what); }

// The swung items that draw blood; the others that knock out are listed below.
constexpr DamageByName kBleeding[] = {{"pendrek(Clone)", Pendrek::kDamage}, {"makaze(Clone)", Pendrek::kDamage}};
bool knocksOut(const std::string& name) { return name == "sok(Clone)" || name == "pegla(Clone)"; }

}  // namespace

void Heklica::onCollisionEnter(const Contact& contact) {
    stick* figure = struckFigure(contact);
    // Striking anything but a body part leaves `ispaljeno` set, so a hook that first hits a wall
    // can still hurt a figure afterwards.
    if (!figure || !ispaljeno) return;
    cry(*figure, CryPitch::Unchanged);
    figure->minusHealth(kDamage);
    ispaljeno = false;
}

void Pendrek::onCollisionEnter(const Contact& contact) {
    stick* figure = struckFigure(contact);
    if (!figure || !isHeld(*this)) return;
    // The item's own spin as the contact began: the blow itself slows it.
    if (std::abs(contact.angularVelocity) <= kSwingSpeed) return;
    Object& part = *contact.object;
    // Comes before the standing test, which would otherwise keep limp figures from being shoved.
    pushAwayFrom(object(), part, kPush);
    if (!figure->stay) return;
    // `canMinus` decides only about the cry here; the damage and the knock-out below are requested
    // whatever its value.
    if (figure->canMinus) cry(*figure, CryPitch::Unchanged);
    const std::string& name = object().name();
    // A name found in the table draws blood, and knocksOut is asked only about the rest, so no
    // item does both. A name known to neither just pushes and makes the figure cry.
    if (auto minus = damageFor(kBleeding, name)) {
        // A contact may carry no points; the blood then appears at the part's own position.
        const Vec2 at = contact.pointCount > 0 ? contact.points[0] : part.position();
        figure->minusHealthWithBlood(static_cast<int>(*minus), Vec3{at.x, at.y, 0});
    } else if (knocksOut(name)) {
        figure->stayOff();
    }
}

void Kaktus::onCollisionEnter(const Contact& contact) {
    stick* figure = struckFigure(contact);
    if (!figure || !figure->stay) return;
    figure->minusHealthWithSound(kDamage);
    // The local up direction is turned with the cactus: upright it pushes the part straight up
    // with 3000, lying on its side it pushes sideways.
    const Vec2 up = rotate({0, 1}, object().rotation());
    bodyOf(*contact.object, "rigid body on the body part").addForce(up * kPush);
}

void registerBlunt(TypeRegistry& r) {
    r.add<Heklica>("Heklica").field("ispaljeno", &Heklica::ispaljeno);
    r.add<Pendrek>("Pendrek");
    r.add<Kaktus>("Kaktus");
}

}  // namespace sb
