#pragma once
// A sandbox built in code for the blades and traps: the scene controller with a blood
// splash template and four `sounds` (the killer scanner screams with entries 2 and 3 and
// zaps with entry 1), gravity off so a push shows as a clean velocity change, and helpers
// that make an item object and count what a figure still holds together.
#include <memory>
#include <string>

#include "game_fixture.h"

namespace sb::test {

// Entries of the figure's `childrens` whose object still carries a hinge joint.
inline std::vector<int> jointedEntries(const stick& s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.childrens.size(); ++i)
        if (s.childrens[i] && s.childrens[i]->object().getComponent<HingeJoint>()) out.push_back(static_cast<int>(i));
    return out;
}

class BladesTest : public GameTest {
protected:
    BladesTest() {
        for (const char* name : {"s0", "zap", "screamA", "screamB", "tearA", "tearB", "squelch", "beep"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            clip->samples.assign(kSampleRate / 4, 0.0f);
            clips.push_back(std::move(clip));
        }
        splash = world.createObject("splash");
        splash->setActive(false);
        makeDisplay([this](display& d) {
            for (std::size_t i = 3; i < 7; ++i) d.sounds.push_back(clip(i));
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(world.createObject("figure template"));
            d.krvObject = splash;
        });
        world.physics().setGravity({0, 0});
    }
    ClipRef clip(std::size_t i) const { return ClipRef{clips[i]->name, clips[i].get()}; }
    ClipRef clip(const std::string& name) const {
        for (const auto& c : clips)
            if (c->name == name) return ClipRef{c->name, c.get()};
        return {};
    }

    // Live copies of the splash template.
    std::vector<Object*> splashes() const { return named("splash(Clone)"); }

    template <class T>
    T* makeItem(const std::string& name, Vec2 at) {
        Object* o = world.createObject(name);
        o->setPosition(at);
        o->addComponent<AudioSource>()->clip = clip("beep");
        return o->addComponent<T>();
    }

    static std::vector<int> jointed(const stick& s) { return jointedEntries(s); }

    // A figure of `n` loose heavy parts (no hinges to share a push), so each part's push
    // reads straight off its velocity after one step.
    stick* looseFigure(int n, Vec2 at) {
        Object* root = world.createObject("Stick(Clone)");
        auto* figure = root->addComponent<stick>();
        figure->healthBar = world.createObject("bar");
        figure->stay = false;
        root->addComponent<AudioSource>();
        for (int i = 0; i < n; ++i) {
            Object* o = world.createObject("part" + std::to_string(i), root);
            o->setTag(i == 0 ? "glava" : "stick");
            o->setPosition(at + Vec2{static_cast<float>(i), 0});
            o->addComponent<RigidBody>()->setMass(kMass);
            auto* collider = o->addComponent<BoxCollider>();
            collider->setSize({0.2f, 0.2f});
            figure->childrens.emplace_back(collider);
        }
        return figure;
    }
    static constexpr float kMass = 100;
    static constexpr float kStepSeconds = 0.02f;
    // The force that gave a loose part this velocity in one step from rest.
    static Vec2 forceOf(Vec2 velocity) { return velocity * (kMass / kStepSeconds); }
    static void still(stick& s) {
        for (auto& c : s.childrens) c->object().getComponent<RigidBody>()->setVelocity({0, 0});
    }

    Object* splash = nullptr;
};

}  // namespace sb::test
