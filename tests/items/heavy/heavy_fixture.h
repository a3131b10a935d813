#pragma once
// The sandbox scene as it ships, for the heavy objects and the big doll: its room (the
// walls tagged "zid" and "zid2"), its three standing figures and the scene controller's
// tables (`plateT`, `krvObject`, `explosion`), real templates and real physics. Contacts
// are handed to a handler directly where only its rule matters.
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/content/content.h"
#include "host/physics/contact.h"
#include "scene/sandbox_fixture.h"

namespace sb::test {

class HeavyTest : public SandboxTest {
protected:
    static constexpr float kWallRight = 25.5f;  // the right wall's inner face

    HeavyTest() {
        for (const auto& e : loadContent(world, STICKBOX_CONTENT_DIR, library)) ADD_FAILURE() << e;
        world.openScene(world.sceneIndex("SampleScene"));
        frames(1);
        scene = &findDisplay(world);
    }

    Object* make(const std::string& name, Vec2 at, float rotation = 0) {
        return &spawn(name, at, rotation);
    }
    // One of the figures the scene places, standing on the floor: "Stick(Clone)" at x -8,
    // "Stick2(Clone)" at -4.5, "Stick3(Clone)" at 5.5.
    stick& figure(const std::string& root) {
        for (Object* o : world.objects())
            if (o->name() == root && !o->parent())
                if (auto* s = o->getComponent<stick>()) return *s;
        throw std::runtime_error("no figure " + root);
    }
    Object& head(stick& s) { return part(s, 0); }
    Object& sceneObject(const std::string& name) {
        for (Object* o : world.objects())
            if (o->name() == name && !o->isTemplate()) return *o;
        throw std::runtime_error("no " + name);
    }

    static Contact touching(Object& other, Vec2 velocity = {}, bool trigger = false) {
        Contact c = GameTest::touching(other, trigger);
        c.velocity = velocity;
        return c;
    }

    // Live copies of the three shard templates.
    std::size_t shards() const {
        return named("plateShard1(Clone)").size() + named("plateShard2(Clone)").size() +
               named("plateShard3(Clone)").size();
    }
    // Removed, or going at the end of this frame.
    static bool gone(const ObjectRef& o) { return !o || o->pendingRemoval(); }

    ContentLibrary library;
};

}  // namespace sb::test
