#pragma once
// A sandbox built in code for the fliers: the scene controller with the mortar's three
// pictures, a floor, and a helicopter made of a body and two rotor children.
#include <memory>
#include <string>

#include "game_fixture.h"
#include "items/fliers/copter_propeler.h"
#include "items/fliers/heli.h"

namespace sb::test {

class FliersTest : public GameTest {
protected:
    FliersTest() {
        auto clip = std::make_unique<SoundClip>();
        clip->name = "whack";
        clip->samples.assign(kSampleRate / 4, 0.0f);
        clips.push_back(std::move(clip));
        makeDisplay([this](display& d) {
            for (const char* p : {"rest", "one", "two"}) d.spritesMinobacacRaketa.push_back(look(p));
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(world.createObject("figure template"));
        });
    }

    // A helicopter hanging in the air, gravity scale 1 as a template leaves it, with its
    // rotors (a rotor with its sound source and CopterPropeler, and a tail rotor).
    Heli& makeHeli(Vec2 at = {0, 5}) {
        Object* o = world.createObject("tank6(Clone)");
        o->setPosition(at);
        o->addComponent<RigidBody>()->setMass(80);
        o->addComponent<BoxCollider>()->setSize({3, 1.5f});
        for (const char* name : {"Rotor", "TailRotor"}) {
            Object* r = world.createObject(name, o);
            r->setPosition(at + Vec2{0, 1});
        }
        Object* rotor = o->child(0);
        rotor->addComponent<AudioSource>()->clip = ClipRef{clips.back()->name, clips.back().get()};
        rotor->addComponent<CopterPropeler>();
        return *o->addComponent<Heli>();
    }
    static Object& rotorOf(Heli& h) { return *h.object().child(0); }
    static RigidBody& bodyOf(Component& c) { return *c.getComponent<RigidBody>(); }
};

}  // namespace sb::test
