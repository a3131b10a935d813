#pragma once
// The one fixture of the game's tests: a headless world with the null sound device, the
// main camera with the scene controller, a floor, and stick figures of 11 jointed body
// parts laid out as the figure templates are, so behaviour tests need not depend on the
// shipped content; or, for the tests that play the shipped templates, that content
// loaded into the world. Family fixtures (tests/items/<family>/*_fixture.h) build on it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "figures/blood.h"
#include "figures/stick.h"
#include "app/game_types.h"
#include "assets/content/content.h"
#include "frontend/audio/audio_source.h"
#include "frontend/audio/null_audio_device.h"
#include "host/camera.h"
#include "assets/sprite.h"
#include "host/physics/collider.h"
#include "host/physics/contact.h"
#include "host/physics/joint.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "frontend/render/sprite_renderer.h"
#include "frontend/ui/graphics.h"
#include "host/world.h"
#include "scene/display.h"

namespace sb::test {

class GameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameTest() {
        registerAllTypes();
        world.services.audio = &audio;
        for (const char* name : {"cry1", "cry2", "cry3"}) {
            auto clip = std::make_unique<SoundClip>();
            clip->name = name;
            clip->samples.assign(kSampleRate / 2, 0.0f);
            clips.push_back(std::move(clip));
        }
    }

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            world.input.beginFrame();
            world.frame(dt);
        }
    }
    // Exactly one physics step per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i) frames(1, world.time.fixedDeltaTime() / world.time.timeScale());
    }
    // Runs frames until `seconds` of game time have passed.
    void runFor(double seconds) {
        double until = world.time.time() + seconds - 1e-6;
        while (world.time.time() < until) frames(1);
    }

    // The main camera with its scene controller. `setup` fills fields before the
    // controller's creation event, as the scene file would.
    display& makeDisplay(const std::function<void(display&)>& setup = {}) {
        Object* cam = world.createObject("Main Camera");
        cam->setActive(false);
        cam->setTag("MainCamera");
        cam->addComponent<Camera>()->orthographicSize = 6;
        auto* d = cam->addComponent<display>();
        for (std::size_t i = 0; i < 2; ++i) d->stickDead.push_back(ClipRef{clips[i]->name, clips[i].get()});
        for (int i = 1; i <= 3; ++i) {  // three backdrops and wall sets, all shown as made
            d->bgs.emplace_back(world.createObject("bg" + std::to_string(i)));
            d->zid.emplace_back(world.createObject("zid" + std::to_string(i)));
        }
        d->bgButton = world.createObject("bgButton");
        d->bgButton->addComponent<UiImage>();
        if (setup) setup(*d);
        cam->setActive(true);
        scene = d;
        return *d;
    }

    Object* floor() {
        Object* f = world.createObject("floor");
        f->setTag("floor");
        f->setPosition({0, -0.5f});
        f->addComponent<BoxCollider>()->setSize({60, 1});
        return f;
    }

    // Body parts in `childrens` order: the entries the figure addresses by index are the
    // head (0) and hip (2) motors and the four leg parts (7-10), frozen while standing.
    struct PartSpec {
        const char* name;
        const char* tag;
        Vec2 center, size;
        int connectedTo;  // entry index of the neighbour, -1 for none
        Vec2 hinge;       // joint point, relative to the figure's feet
        bool motor, frozen;
    };
    static const std::vector<PartSpec>& parts() {
        static const std::vector<PartSpec> p = {
            {"head", "glava", {0, 2.75f}, {0.5f, 0.5f}, 1, {0, 2.5f}, true, false},
            {"torso", "telo1", {0, 2.0f}, {0.4f, 1.0f}, -1, {}, false, false},
            {"hip", "stick", {0, 1.35f}, {0.4f, 0.3f}, 1, {0, 1.5f}, true, false},
            {"armL", "stick", {-0.35f, 2.1f}, {0.15f, 0.7f}, 1, {-0.25f, 2.4f}, false, false},
            {"forearmL", "stick", {-0.35f, 1.45f}, {0.15f, 0.6f}, 3, {-0.35f, 1.75f}, false, false},
            {"armR", "stick", {0.35f, 2.1f}, {0.15f, 0.7f}, 1, {0.25f, 2.4f}, false, false},
            {"forearmR", "stick", {0.35f, 1.45f}, {0.15f, 0.6f}, 5, {0.35f, 1.75f}, false, false},
            {"thighL", "stick", {-0.12f, 0.95f}, {0.16f, 0.6f}, 2, {-0.12f, 1.25f}, true, true},
            {"shinL", "stick", {-0.12f, 0.32f}, {0.16f, 0.64f}, 7, {-0.12f, 0.65f}, true, true},
            {"thighR", "stick", {0.12f, 0.95f}, {0.16f, 0.6f}, 2, {0.12f, 1.25f}, true, true},
            {"shinR", "stick", {0.12f, 0.32f}, {0.16f, 0.64f}, 9, {0.12f, 0.65f}, true, true},
        };
        return p;
    }

    // A figure standing with its feet at `feet`. The root carries `stick`; the health bar
    // is a separate object at full scale (1.75).
    stick* makeFigure(Vec2 feet, const std::string& name = "Stick(Clone)", bool active = true) {
        Object* root = world.createObject(name);
        root->setActive(false);
        root->setTag("stick");
        root->setPosition(feet);
        auto* s = root->addComponent<stick>();
        root->addComponent<AudioSource>();  // the figure's voice
        std::vector<Object*> objs;
        for (const PartSpec& p : parts()) {
            Object* o = world.createObject(p.name, root);
            o->setTag(p.tag);
            o->setPosition(feet + p.center);
            auto* rb = o->addComponent<RigidBody>();
            rb->setFreezeRotation(p.frozen);
            o->addComponent<SpriteRenderer>()->sprite = look(name + " " + p.name);
            auto* col = o->addComponent<BoxCollider>();
            col->setSize(p.size);
            s->childrens.emplace_back(col);
            objs.push_back(o);
        }
        for (std::size_t i = 0; i < parts().size(); ++i) {
            const PartSpec& p = parts()[i];
            if (p.connectedTo < 0) continue;
            auto* j = objs[i]->addComponent<HingeJoint>();
            j->setConnectedBody(objs[p.connectedTo]->getComponent<RigidBody>());
            j->setAnchor(objs[i]->inverseTransformPoint(feet + p.hinge));
            j->setUseMotor(p.motor);
            j->setMaxMotorTorque(2000);
        }
        Object* bar = world.createObject(name + " bar");
        bar->setPosition(feet + Vec2{0, 3.4f});
        bar->setLocalScale({1.75f, 0.2f});
        s->healthBar = bar;
        if (active) root->setActive(true);
        return s;
    }

    // A sprite of that name, made on first use.
    SpriteRef look(const std::string& name) {
        auto& sprite = sprites[name];
        if (!sprite) {
            sprite = std::make_unique<Sprite>();
            sprite->name = name;
        }
        return SpriteRef{name, sprite.get()};
    }
    const std::string& shownBy(const Object& o) const { return o.getComponent<SpriteRenderer>()->sprite.name; }

    // Whether every body of `o` and below it sleeps, as bodies left still do.
    static bool asleep(const Object& o) {
        for (const RigidBody* rb : o.getComponentsInChildren<RigidBody>())
            if (rb->isAwake()) return false;
        return true;
    }

    Object& part(stick& s, int index) { return s.childrens.at(index)->object(); }
    HingeJoint* hinge(stick& s, int index) { return part(s, index).getComponent<HingeJoint>(); }
    RigidBody* body(stick& s, int index) { return part(s, index).getComponent<RigidBody>(); }

    // Plays of `o`'s own sound source recorded by the null sound device: clip and pitch.
    std::vector<NullAudioDevice::Play> playsOf(const Object& o) const {
        std::vector<NullAudioDevice::Play> out;
        for (const auto& p : audio.plays())
            if (p.objectId == o.id()) out.push_back(p);
        return out;
    }
    // How often a clip was played, by any source.
    std::size_t timesPlayed(const std::string& clip) const {
        std::size_t n = 0;
        for (const auto& p : audio.plays()) n += p.clip == clip;
        return n;
    }
    // Cries of `figure`: the plays of its voice.
    std::vector<NullAudioDevice::Play> cries(const stick& figure) const { return playsOf(figure.object()); }

    // A contact with `part`, as a contact handler is told of it, for tests that hand
    // contacts to the handlers directly where only the rule matters.
    static Contact touching(Object& part, bool trigger = false) {
        Contact c;
        c.object = &part;
        c.collider = part.getComponent<Collider>();
        c.rigidBody = part.getComponent<RigidBody>();
        c.isTrigger = trigger;
        return c;
    }

    // Live objects of that name (copies are "<template>(Clone)"), templates aside.
    std::vector<Object*> named(const std::string& name) const {
        std::vector<Object*> out;
        for (Object* o : world.objects())
            if (o->name() == name && !o->isTemplate() && !o->pendingRemoval()) out.push_back(o);
        return out;
    }

    // The shipped content, for the tests that play its templates; a content error fails
    // the test that loaded it.
    void loadShippedContent() {
        for (const auto& e : loadContent(world, STICKBOX_CONTENT_DIR, library)) ADD_FAILURE() << e;
    }
    // The six figure templates in `myId` order, as the scene controller's `stickId` holds them.
    static constexpr const char* kFigureTemplates[] = {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"};
    void useShippedFigures(display& d) {
        for (const char* n : kFigureTemplates) d.stickId.emplace_back(world.findTemplate(n));
        d.krvObject = world.findTemplate("blood");
    }
    Object& tmpl(const std::string& name) {
        Object* t = world.findTemplate(name);
        if (!t) throw std::runtime_error("no template " + name);
        return *t;
    }
    // An active copy of a template, as the inventory makes one.
    Object& spawn(const std::string& name, Vec2 at, float rotation = 0) {
        return *world.instantiate(tmpl(name), Placement{at, rotation, nullptr, true});
    }
    stick& spawnFigure(const std::string& name, Vec2 feet, float rotation = 0) {
        return *spawn(name, feet, rotation).getComponent<stick>();
    }

    // The sound device and clips outlive the world, whose objects release their voices.
    NullAudioDevice audio;
    std::vector<std::unique_ptr<SoundClip>> clips;
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    ContentLibrary library;  // outlives the world, whose objects point into it
    World world{7};
    display* scene = nullptr;
};

}  // namespace sb::test
