#include "items/fliers/heli.h"

#include "host/object.h"
#include "host/physics/rigidbody.h"
#include "host/reflect_builder.h"

namespace sb {

void swingRotor(Object& rotor, bool& widening) {
    Vec2 s = rotor.localScale();
    if (widening ? s.x < 1 : s.x > -1) {
        s.x += widening ? Heli::kRotorStep : -Heli::kRotorStep;
        rotor.setLocalScale(s);
    } else {
        widening = !widening;
    }
}

void Heli::update() {
    // Without its body or its two rotors the helicopter is only a picture.
    RigidBody* body = getComponent<RigidBody>();
    if (!body || object().childCount() < 2) return;
    Object& rotor1 = *object().child(0);
    Object& rotor2 = *object().child(1);

    if (turnedOn && !trn) {
        body->setGravityScale(kGravityOn);
        trn = true;
    } else if (!turnedOn && trn) {
        body->setGravityScale(kGravityOff);
        rotor1.setLocalScale({1, 1});
        rotor2.setLocalScale({1, 1});
        trn = false;
    }
    if (!turnedOn) return;

    // The lift is per rendered frame, like the rotors' swing: it does not follow the time scale.
    body->addForce(kLift);
    swingRotor(rotor1, vrt1);
    swingRotor(rotor2, vrt2);
}

void registerHeli(TypeRegistry& r) { r.add<Heli>("Heli").field("turnedOn", &Heli::turnedOn); }

}  // namespace sb
