/*
 * Supplies the shared steps of a tear: finding the figure behind a contact, choosing and throwing
 * its parts, and placing blood. Callers pass the same kind of entry test to scatterEntries as they
 * used for the joints. Chance comes from the world's one Random, so the number and order of draws
 * affect what later callers get.
 */
#include "items/blades/tear.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/fault.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/random.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb {

namespace {
constexpr float kScatter = 1000;
}

stick* touchedFigure(const Contact& contact) {
    // Tested first, so that only a body part without an owner is a fault.
    if (!isBodyPart(*contact.object)) return nullptr;
    return require(owningFigure(*contact.object), "stick owning the body part");
}

bool everyEntry(std::size_t) { return true; }
bool evenEntry(std::size_t entry) { return entry % 2 == 0; }

void scatterEntries(stick& figure, bool (*picked)(std::size_t entry)) {
    Random& random = figure.world().random;
    // Parity follows the slot, not the count of parts left: with entry 1 gone, entry 2 is still
    // even. Empty slots draw no random numbers.
    for (std::size_t i = 0; i < figure.childrens.size(); ++i)
        if (Collider* c = figure.childrens[i].get(); c && picked(i))
            require(c->object().getComponent<RigidBody>(), "rigid body on a body part")->addForce(scatterForce(random));
}

Vec2 scatterForce(Random& random) {
    // Upper bounds are exclusive, and a is drawn before b; a = -2 and b = 1 give (-2000, 1000).
    const int a = random.range(-2, 2);
    const int b = random.range(0, 3);
    return {kScatter * static_cast<float>(a), kScatter * static_cast<float>(b)};
}

void kickSideways(Object& part, float force) {
    const float side = part.world().random.range(0, 2) == 0 ? force : -force;
    require(part.getComponent<RigidBody>(), "rigid body on the body part")->addForce({side, 0});
}

void splashAt(World& world, const Object& bloodTemplate, Vec2 at) {
    world.instantiate(bloodTemplate, Placement{at, 0.0f, nullptr, true});
}

void splashAt(World& world, Vec2 at) {
    splashAt(world, *require(findDisplay(world).krvObject.get(), "blood splash template (krvObject)"), at);
}

}  // namespace sb
