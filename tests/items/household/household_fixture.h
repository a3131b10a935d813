#pragma once
// The sandbox scene as it ships, with its room, its three figures and the scene
// controller's tables, for the household items: real templates, real physics, the
// pointer driven at world points. Contacts are handed to a handler directly where only
// its rule matters.
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/content/content.h"
#include "host/physics/contact.h"
#include "scene/sandbox_fixture.h"

namespace sb::test {

class HouseholdTest : public SandboxTest {
protected:
    static constexpr float kFloorTop = -5.2f;

    HouseholdTest() {
        for (const auto& e : loadContent(world, STICKBOX_CONTENT_DIR, library)) ADD_FAILURE() << e;
        world.openScene(world.sceneIndex("SampleScene"));
        frames(1);
        scene = &findDisplay(world);
        anchor = scene->mouseHinge.get();
    }

    // A copy of a shipped template, active, as a cell would make it.
    Object* make(const std::string& name, Vec2 at, float rotation = 0) {
        Object* t = world.findTemplate(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? world.instantiate(*t, Placement{at, rotation, nullptr, true}) : nullptr;
    }
    // One of the figures the scene places: "Stick(Clone)" at x -8, "Stick2(Clone)" at
    // -4.5, "Stick3(Clone)" at 5.5, all standing on the floor.
    stick& figure(const std::string& root) {
        for (Object* o : world.objects())
            if (o->name() == root && !o->parent())
                if (auto* s = o->getComponent<stick>()) return *s;
        throw std::runtime_error("no figure " + root);
    }
    Object& roomFloor() {
        for (Object* o : world.objects())
            if (o->compareTag("floor") && !o->isTemplate()) return *o;
        throw std::runtime_error("no floor");
    }
    Object& head(stick& s) { return part(s, 0); }
    Object& torso(stick& s) { return part(s, 1); }

    static Contact touching(Object& other, Vec2 velocity = {}) {
        Contact c;
        c.object = &other;
        c.collider = other.getComponent<Collider>();
        c.rigidBody = other.getComponent<RigidBody>();
        c.velocity = velocity;
        return c;
    }
    static void hold(Object* item, bool held = true) { item->getComponent<stickPress>()->press = held; }

    std::size_t playsOf(const std::string& clip) const {
        std::size_t k = 0;
        for (const auto& p : audio.plays()) k += p.clip == clip;
        return k;
    }
    std::vector<NullAudioDevice::Play> playsBy(const Object& o) const {
        std::vector<NullAudioDevice::Play> out;
        for (const auto& p : audio.plays())
            if (p.objectId == o.id()) out.push_back(p);
        return out;
    }
    // Removed, or going at the end of this frame.
    static bool gone(const ObjectRef& o) { return !o || o->pendingRemoval(); }

    ContentLibrary library;
};

}  // namespace sb::test
