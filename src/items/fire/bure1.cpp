/*
 * Gives the barrel two independent behaviours: update() times the smoke and spawns it through
 * puff(), while the trigger callback knocks out a standing figure.
 */
#include "items/fire/bure1.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "scene/entry.h"

namespace sb {

void bure1::update() {
    timerCount += time().deltaTime();
    if (timerCount <= kPuffEvery) return;
    for (int i = 0; i < kPuffs; ++i) puff();
    // Restarts from 0 and drops the excess, so a single frame of 1.5 s gives one pair of puffs,
    // not two.
    timerCount = 0;
}

void bure1::puff() {
    World& w = world();
    const Object& puffTemplate = *dim;
    // Each axis is drawn separately, so the puffs fill a box 0.8 wide and 0.3 high around the
    // barrel's position.
    const Vec2 at = object().position() + Vec2{w.random.range(-kPuffSpread.x, kPuffSpread.x),
                                               w.random.range(-kPuffSpread.y, kPuffSpread.y)};
    w.instantiate(puffTemplate, Placement{at, 0.0f, nullptr, true});
}

void bure1::onTriggerEnter(const Contact& contact) {
    // Only the figure's root name counts, not the part's tag: whatever of a figure of the
    // first three kinds touches the barrel knocks it out.
    const Object* root = contact.object->parent();
    if (!root || !isFigureRootName(root->name(), FigureKinds::FirstThree)) return;
    stick& figure = *require(root->getComponent<stick>(), "stick on the figure's root");
    // The other parts of a figure already knocked out stop here, so they don't start the sound
    // again.
    if (!figure.stay) return;

    figure.health = 0;
    AudioSource& source = *aSource;
    source.clip = entry(clip, static_cast<std::size_t>(world().random.range(0, kKnockOutClips)), "clip");
    source.play();
    figure.stayOff();
}

void registerBure1(TypeRegistry& r) {
    r.add<bure1>("bure1")
        .field("timerCount", &bure1::timerCount)
        .field("dim", &bure1::dim)
        .field("aSource", &bure1::aSource)
        .field("clip", &bure1::clip);
}

}  // namespace sb
