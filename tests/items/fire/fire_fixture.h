#pragma once
// A sandbox built in code for the burning barrel: the scene controller, a floor, a smoke
// puff template, barrels with two knock-out sounds, and fire zones of any size.
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "items/fire/bure1.h"
#include "items/fire/bure_dim.h"
#include "items/fire/bure_fire.h"

namespace sb::test {

class FireTest : public GameTest {
protected:
    FireTest() {
        for (const char* name : {"whoosh", "sizzle"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            clip->samples.assign(kSampleRate / 4, 0.0f);
            clips.push_back(std::move(clip));
        }
        makeDisplay([this](display& d) {
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(world.createObject("figure template"));
        });
        floor();
        puffTemplate = world.createObject("bureDim");
        puffTemplate->addComponent<bureDim>();
        world.makeTemplate(*puffTemplate);
    }

    ClipRef clip(std::size_t i) const { return ClipRef{clips[i]->name, clips[i].get()}; }

    // A barrel with no body of its own: the tests hand it its contacts, and only its
    // position matters to the smoke.
    bure1* makeBarrel(Vec2 at) {
        Object* o = world.createObject("bure1(Clone)");
        o->setPosition(at);
        auto* b = o->addComponent<bure1>();
        b->aSource = o->addComponent<AudioSource>();
        b->dim = puffTemplate;
        b->clip = {clip(3), clip(4)};
        return b;
    }
    // A fire zone: a trigger box whose lower edge is at `bottom`.
    bureFire* makeFire(Vec2 bottom, Vec2 size) {
        Object* o = world.createObject("Fire");
        o->setPosition(bottom + Vec2{0, size.y / 2});
        auto* box = o->addComponent<BoxCollider>();
        box->setSize(size);
        box->setTrigger(true);
        return o->addComponent<bureFire>();
    }

    std::vector<Object*> puffs() const { return named("bureDim(Clone)"); }

    Object* puffTemplate = nullptr;
};

}  // namespace sb::test
