#include "items/machines/stampac.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "figures/stick_press.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/handheld/contact_effect.h"

namespace sb {

namespace {

// Held: the player presses one of the figure's parts.
bool held(const Object& root) {
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (auto* press = root.child(i)->getComponent<stickPress>(); press && press->press) return true;
    return false;
}

}  // namespace

void Stampac::onCollisionEnter(const Contact& contact) {
    Object& other = *contact.object;
    if (!isBodyPart(other)) return;
    stick& figure = *require(owningFigure(other), "the stick owning the body part");
    if (!held(figure.object()) || called) return;

    // Without a template to print from there is nothing to swallow a part for.
    obj = require(figure.myCopy.get(), "the figure's own template (myCopy)");
    Object& part = require(contact.rigidBody, "rigid body on the touching part")->object();
    WaitAndExplode();
    // The figures name their root as every part's father, so that the bin takes a whole
    // figure; the printer takes the one part and leaves the rest in the player's hand.
    if (auto* press = part.getComponent<stickPress>()) press->destroyFather = false;
    world().destroy(&part);
    called = true;
    if (getComponent<AudioSource>()) playItemSound(*this);
}

Routine Stampac::WaitAndExplode() {
    co_await wait(kPrintDelay);
    ObjectRef copy;
    try {
        copy = print();
    } catch (...) {
        called = false;  // a print that faults is logged, and the printer stays usable
        throw;
    }
    co_await wait(kFallApartDelay);
    called = false;
    if (copy) fallApart(*copy);  // unless the player binned it in the meantime
}

Object& Stampac::print() {
    const Vec2 at = object().position() + Vec2{0, kAbove};
    Object& copy = *world().instantiate(*obj, Placement{at, 0.0f, nullptr, true});
    stick& figure = *require(copy.getComponent<stick>(), "stick on the printed figure");
    figure.stayOff();
    cry(figure, CryPitch::Unchanged);
    require(copy.child(1)->getComponent<RigidBody>(), "rigid body on the printed figure's torso")->addForce(kLaunch);
    return copy;
}

void Stampac::fallApart(Object& copy) {
    // Entry k tears while k is below a bound drawn afresh before each entry; the first
    // bound it reaches ends the tearing.
    bool stopped = false;
    require(copy.getComponent<stick>(), "stick on the printed figure")->deleteJointsOf([&](std::size_t k) {
        stopped = stopped || static_cast<int>(k) >= world().random.range(kTornAtLeast, kTornAtMost + 1);
        return !stopped;
    });
}

void registerStampac(TypeRegistry& r) {
    r.add<Stampac>("Stampac").field("obj", &Stampac::obj).field("called", &Stampac::called);
}

}  // namespace sb
