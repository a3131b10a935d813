#pragma once
// The shipped held items in a sandbox built in code: the scene controller with the
// shipped figures, blood and crossbow pictures, the pointer anchor, a floor; items are
// grabbed and moved with the pointer as a player would.
#include <functional>
#include <string>
#include <vector>

#include "assets/content/content.h"
#include "scene/sandbox_fixture.h"

namespace sb::test {

class ShippedHeldTest : public SandboxTest {
protected:
    ShippedHeldTest() {
        for (const auto& e : loadContent(world, STICKBOX_CONTENT_DIR, library)) ADD_FAILURE() << e;
        makeSandbox([&](display& d) {
            d.krvObject = world.findTemplate("blood");
            for (const char* n : {"Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"})
                d.stickId.emplace_back(world.findTemplate(n));
            d.zombie1Real = world.findTemplate("zombie1");
            d.zombie2Real = world.findTemplate("zombie2");
            d.zombie3Real = world.findTemplate("zombie3");
            d.luk = {sprite("crossbow_relaxed"), sprite("crossbow_drawn")};
        });
        floor();
    }

    SpriteRef sprite(const std::string& name) const {
        auto it = library.sprites().find(name);
        return it == library.sprites().end() ? SpriteRef{name, nullptr} : SpriteRef{name, &it->second};
    }
    Object& make(const std::string& name, Vec2 at, float rotation = 0) {
        Object* t = world.findTemplate(name);
        if (!t) throw std::runtime_error("no template " + name);
        return *world.instantiate(*t, Placement{at, rotation, nullptr, true});
    }
    stick& figure(Vec2 feet, const std::string& kind = "Stick") { return *make(kind, feet).getComponent<stick>(); }
    Object& torso(stick& s) { return s.childrens.at(1)->object(); }

    // Picks `item` up at its own point `grip` and keeps holding it there.
    void grab(Object& item, Vec2 grip = {}) {
        pointerAt(item.transformPoint(grip), Press::Down);
        ASSERT_TRUE(held(&item));
    }
    // The pointer moves from where it is to `to` over `frameCount` frames, still pressed.
    void dragTo(Vec2 from, Vec2 to, int frameCount, const std::function<void()>& during = {}) {
        for (int i = 1; i <= frameCount; ++i) {
            pointerAt(lerp(from, to, static_cast<float>(i) / frameCount));
            if (during) during();
        }
    }
    void letGo(Vec2 at) { pointerAt(at, Press::Up); }

    // Held still in the air, as a player points a gun: no gravity and no turning,
    // grabbed at its centre.
    Object& holdLevel(const std::string& name, Vec2 at, float rotation = 0) {
        Object& item = make(name, at, rotation);
        auto* body = item.getComponent<RigidBody>();
        body->setGravityScale(0);
        body->setFreezeRotation(true);
        grab(item);
        return item;
    }

    // Plays of an object's own sound source.
    std::vector<NullAudioDevice::Play> playsOf(const Object& o) const {
        std::vector<NullAudioDevice::Play> out;
        for (const auto& p : audio.plays())
            if (p.objectId == o.id()) out.push_back(p);
        return out;
    }
    std::size_t timesPlayed(const std::string& clip) const {
        std::size_t n = 0;
        for (const auto& p : audio.plays()) n += p.clip == clip;
        return n;
    }

    ContentLibrary library;
};

}  // namespace sb::test
