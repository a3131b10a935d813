/*
 * Drink and food both look for a standing figure behind the struck body part, change its health
 * once, and are then marked as used and destroyed. The drink works on any such contact, while the
 * food must be held and therefore also ends the player's hold before it goes.
 */
#include "items/household/food.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/household/held_use.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

namespace {

// The standing figure that owns the struck body part; null for anything else.
stick* standingFigure(const Contact& contact) {
    const Object& part = *contact.object;
    if (!isBodyPart(part)) return nullptr;
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    return figure.stay ? &figure : nullptr;
}

}  // namespace

void NapitakEffect::onCollisionEnter(const Contact& contact) {
    if (used_) return;
    stick* figure = standingFigure(contact);
    // A wall or a limp figure ends the call before `used_` is set, so the drink keeps its effect
    // for a later contact.
    if (!figure) return;
    cry(*figure, CryPitch::Unchanged);
    figure->minusHealth(static_cast<float>(damage));
    used_ = true;
    world().destroy(&object());
}

void Hrana::onCollisionEnter(const Contact& contact) {
    if (!isHeld(*this) || used_) return;
    stick* figure = standingFigure(contact);
    if (!figure) return;
    AudioSource& voice = *require(figure->getComponent<AudioSource>(), "sound source on the figure");
    // Replaces the clip on the figure's own sound source; the former clip is not put back here.
    voice.clip = entry(findDisplay(world()).sounds, kEatSound, "sounds");
    voice.play();  // at the pitch the voice already has
    figure->addHealth(addHealth);
    used_ = true;
    // The hold ends before the removal is requested, so the scene controller no longer records the
    // food as held when it goes.
    endHold(world());
    world().destroy(&object());
}

void registerFood(TypeRegistry& r) {
    r.add<NapitakEffect>("NapitakEffect").field("damage", &NapitakEffect::damage);
    r.add<Hrana>("Hrana").field("addHealth", &Hrana::addHealth);
}

}  // namespace sb
