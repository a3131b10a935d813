/*
 * Turns a hard knock into a group detonation: the collision callback tests the contact's velocity
 * and, past either limit, sets off the nearby objects that share this one's name.
 */
#include "items/explosives/bomb.h"

#include <cmath>

#include "items/explosives/blast.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

// Both limits are strict and ignore direction: (6, 4) does nothing, (0, -4.5) detonates.
bool Bomb::knockedHard(Vec2 velocity) {
    return std::abs(velocity.y) > kKnockVertical || std::abs(velocity.x) > kKnockHorizontal;
}

void Bomb::onCollisionEnter(const Contact& contact) {
    if (knockedHard(contact.velocity)) CallBomb();
}

void Bomb::CallBomb() {
    const Object& effect = *require(findDisplay(world()).explosion.get(), "the explosion template (explosion)");
    const std::string name = object().name();
    groupDetonation(world(), object().position(), [&](const Object& o) { return o.name() == name; },
                    static_cast<float>(force), effect, CollidersOff::All);
}

void Bomb::RotateAround(Vec2 point, float angle) { object().rotateAround(point, angle); }

void registerBomb(TypeRegistry& r) { r.add<Bomb>("Bomb").field("force", &Bomb::force); }

}  // namespace sb
