/*
 * Injects a figure when a pressed syringe collides with one of its parts. The collision handler
 * checks the press and finds the figure, `inject` picks the effect by `spricNumber`, and the sound
 * follows.
 */
#include "items/syringes/spric.h"

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "figures/stick_press.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"

namespace sb {

// Looked up once here; if there is no stickPress, the collision handler returns early.
void spric::awake() { press_ = getComponent<stickPress>(); }

void spric::onCollisionEnter(const Contact& contact) {
    Object& part = *contact.object;
    const stickPress* press = press_.get();
    if (!isBodyPart(part) || !press || !press->press) return;
    inject(*require(owningFigure(part), "the figure owning the body part"));

    // The needle is heard going in even when the figure has nothing left to change.
    AudioSource& source = *require(getComponent<AudioSource>(), "the syringe's own sound source");
    source.clip = spricSound;
    source.pitch = time().timeScale();
    source.play();
}

void spric::inject(stick& figure) const {
    // Each case first checks the figure's state, so a repeated dose does not apply the same change
    // again. A number outside 1 to 6 changes nothing, though the sound still plays.
    switch (spricNumber) {
    case 1:
        if (!figure.stay) return;
        cry(figure);
        figure.stayOff();
        return;
    case 2:
        // Skin numbers run one behind the syringe's: 2, 3 and 4 give skins 1, 2 and 3. A figure
        // with another zombie skin is still changed.
        if (figure.stickSkin != 1) figure.changeZombie1();
        return;
    case 3:
        if (figure.stickSkin != 2) figure.changeZombie2();
        return;
    case 4:
        if (figure.stickSkin != 3) figure.changeZombie3();
        return;
    case 5:
        // Tests the joints, not `stay`, so a limp but whole figure still comes apart.
        if (!figure.joint) return;
        cry(figure, CryPitch::Unchanged);
        figure.deleteJoints();
        return;
    case 6:
        if (figure.stay && !figure.deathing) figure.deathing = true;
        return;
    default:
        return;
    }
}

void registerSpric(TypeRegistry& r) {
    r.add<spric>("spric").field("spricNumber", &spric::spricNumber).field("spricSound", &spric::spricSound);
    r.add<spricAndWeapons>("spricAndWeapons");
}

}  // namespace sb
