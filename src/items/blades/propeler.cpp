#include "items/blades/propeler.h"

#include <cmath>

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "host/physics/contact.h"
#include "host/reflect_builder.h"
#include "host/world.h"
#include "items/blades/tear.h"

namespace sb {

namespace {
// The scale is kept on a grid of thousandths: 0.4 is not exact in floats, and without it
// the swing could turn at 1.0000001 instead of going on to 1.4.
float onGrid(float x) { return std::round(x * 1000.0f) / 1000.0f; }
}  // namespace

void Propeler::update() {
    const float x = onGrid(object().localScale().x + (skuplja ? -kStep : kStep));
    object().setLocalScale({x, 1});
    if (skuplja && x < 0)
        skuplja = false;
    else if (!skuplja && x > 1)
        skuplja = true;
}

void Propeler::onCollisionStay(const Contact& contact) {
    stick* touched = touchedFigure(contact);
    if (!touched) return;
    stick& figure = *touched;
    Object& part = *contact.object;
    World& w = world();
    if (figure.joint) {
        figure.deleteJoints();
        scatterEntries(figure, everyEntry);
        splashAt(w, part.position());
        cry(figure, CryPitch::Unchanged);
        AudioSource& own = *require(getComponent<AudioSource>(), "the propeller's sound source");
        if (!own.isPlaying()) own.play();
    }
    kickSideways(part, kPush);  // on every step of the contact
}

void registerPropeler(TypeRegistry& r) { r.add<Propeler>("Propeler").staysFrom(isBodyPart); }

}  // namespace sb
