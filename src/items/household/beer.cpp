/*
 * A contact either knocks a figure out or breaks the bottle, never both, depending on what was
 * struck and how fast. Breaking changes the picture, thins out the colliders and starts a
 * coroutine that removes the object later, so what is left keeps receiving contacts in the
 * meantime.
 */
#include "items/household/beer.h"

#include <vector>

#include "figures/figure_contract.h"
#include "frontend/audio/audio_source.h"
#include "frontend/render/sprite_renderer.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/common/hard_hit.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void Beer::onCollisionEnter(const Contact& contact) {
    // The bottle's own velocity as the contact began, before the solver stopped it.
    const Vec2 v = contact.velocity;
    const Object& other = *contact.object;
    if (isBodyPart(other)) {
        if (kKnockOutHit.exceededBy(v)) knockOutStanding(other);
        // Returns even when the hit was too slow for a knock-out, so a body part does not break
        // the bottle at any speed.
        return;
    }
    if (kBreakHit.exceededBy(v)) breakBottle();
}

void Beer::breakBottle() {
    AudioSource& sound = *require(getComponent<AudioSource>(), "the bottle's own sound source");
    // The pitch follows the time scale: at half speed the glass sounds at pitch 0.5.
    sound.pitch = time().timeScale();
    sound.play();
    SpriteRenderer& look = *require(getComponent<SpriteRenderer>(), "the bottle's sprite renderer");
    look.sprite = entry(findDisplay(world()).beer, kBrokenSprite, "beer");
    // The first collider stays: it is what is left of the bottle.
    std::vector<Collider*> colliders;
    for (Component* c : object().components())
        if (auto* collider = dynamic_cast<Collider*>(c)) colliders.push_back(collider);
    // Counting from 1 spares the first collider. With only one left, as after an earlier break,
    // nothing is removed.
    for (std::size_t i = 1; i < colliders.size(); ++i) world().destroy(colliders[i]);
    WaitAndDestroy();
}

Routine Beer::WaitAndDestroy() {
    co_await wait(kBrokenFor);
    world().destroy(&object());
}

void registerBeer(TypeRegistry& r) { r.add<Beer>("Beer"); }

}  // namespace sb
