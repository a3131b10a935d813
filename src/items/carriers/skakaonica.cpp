/*
 * Throws figure parts upwards and switches the ramp between two pictures. onTriggerEnter sets
 * jump, and update counts game time while it is set, then restores the resting picture.
 */
#include "items/carriers/skakaonica.h"

#include "frontend/audio/audio_source.h"
#include "frontend/render/sprite_renderer.h"
#include "host/physics/contact.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/carriers/figure_parts.h"
#include "scene/display.h"
#include "scene/entry.h"

namespace sb {

void skakaonica::update() {
    if (!jump) return;
    timerJump += world().time.deltaTime();
    // With frames of 0.04 s the timer reads 0.04, 0.08, 0.12, so the ramp is released on the
    // third.
    if (timerJump > kPressedFor) {
        // Cleared here because onTriggerEnter leaves the timer alone; otherwise the next press
        // would end at once.
        timerJump = 0;
        show(0);
        jump = false;
    }
}

void skakaonica::onTriggerEnter(const Contact& contact) {
    Object& part = *contact.object;
    if (!isPartOfAFigure(part)) return;
    require(part.getComponent<RigidBody>(), "rigid body on the landing part")->addForce({0, kThrow});
    // Must be read before jump is set below, or the spring would never sound.
    const bool wasAtRest = !jump;
    show(1);
    jump = true;
    // A figure lands on several parts in one step; the spring sounds once per press.
    if (wasAtRest)
        if (auto* spring = getComponent<AudioSource>(); spring && spring->clip) {
            spring->pitch = world().time.timeScale();
            spring->play();
        }
}

void skakaonica::show(std::size_t look) {
    const SpriteRef& sprite = entry(findDisplay(world()).skakaonica, look, "skakaonica");
    require(getComponent<SpriteRenderer>(), "sprite on the ramp")->sprite = sprite;
}

void registerSkakaonica(TypeRegistry& r) { r.add<skakaonica>("skakaonica"); }

}  // namespace sb
