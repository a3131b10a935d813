// What a player sees is what they can grab: a press anywhere inside the drawn art of a
// grabbable item (or figure) takes hold of it, through the same pointer path a real press
// takes (the UI pointer, the world's pointer events, stickPress, the pointer anchor).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/session.h"
#include "assets/sprite.h"
#include "figures/stick_press.h"
#include "frontend/render/sprite_renderer.h"
#include "frontend/ui/ui_pointer.h"
#include "host/camera.h"
#include "host/physics/joint.h"
#include "host/physics/rigidbody.h"
#include "scene/display.h"
#include "ui/spawn.h"

namespace sb::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Where each item is made and looked at: high in the room, clear of the scene's figures.
constexpr Vec2 kPlace{0, 9};

// Points well inside a filled shape, in the sprite's own units: each triangle's centre and
// the points two thirds of the way from it to each corner; a circle's centre and four
// points at two thirds of its radius; a capsule's two end centres and its middle.
std::vector<Vec2> insidePoints(const Shape& s) {
    std::vector<Vec2> out;
    switch (s.kind) {
        case ShapeKind::Polygon:
            for (std::size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
                const Vec2 a = s.points[s.triangles[i]], b = s.points[s.triangles[i + 1]],
                           c = s.points[s.triangles[i + 2]];
                const Vec2 centre = (a + b + c) * (1.0f / 3);
                out.push_back(centre);
                for (Vec2 corner : {a, b, c}) out.push_back(centre + (corner - centre) * (2.0f / 3));
            }
            break;
        case ShapeKind::Circle:
            out.push_back(s.center);
            for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
                out.push_back(s.center + dir * (s.radius * 2 / 3));
            break;
        case ShapeKind::Capsule:
            out.push_back(s.points[0]);
            out.push_back(s.points[1]);
            out.push_back((s.points[0] + s.points[1]) * 0.5f);
            break;
        case ShapeKind::Line:  // strokes are trim, not body
            break;
    }
    return out;
}

struct Sample {
    const SpriteRenderer* art;
    Vec2 local;
};

// Every point inside the filled shapes the item shows as it lies (hidden parts, such as a
// muzzle flash or a bullet waiting in the gun, are not drawn and not sampled), on the
// layers of things: effects and indicators drawn over them (a figure's health bar) are not
// what a player reaches for.
std::vector<Sample> samplesOf(Object& item) {
    std::vector<Sample> out;
    for (SpriteRenderer* r : item.getComponentsInChildren<SpriteRenderer>()) {
        if (!r->enabled() || !r->object().activeInHierarchy() || !r->sprite) continue;
        if (r->sortingLayer >= SortingLayer::Effects) continue;
        for (const Shape& s : r->sprite.sprite->shapes) {
            if (!s.fill) continue;
            for (Vec2 p : insidePoints(s)) out.push_back({r, r->flipX ? Vec2{-p.x, p.y} : p});
        }
    }
    return out;
}

class GrabWhatYouSee : public ::testing::Test {
protected:
    GrabWhatYouSee() {
        Options o;
        o.headless = true;
        o.scene = kSandboxScene;
        o.dataDir = (std::filesystem::temp_directory_path() / "stickbox_grab_test").string();
        std::filesystem::create_directories(o.dataDir);
        std::vector<std::string> errors;
        session = Session::open(o, errors);
        if (!session) return;
        frame();
        // Time stands still, so an item stays exactly where its art was sampled.
        world().time.setTimeScale(0);
    }
    World& world() { return session->world; }
    void frame() {
        world().input.beginFrame();
        session->frame(kFrame);
    }
    // The camera centred on the item's art, close enough that each sample is its own
    // pixel and the whole item is clear of the toolbar and the inventory.
    void lookAt(const std::vector<Sample>& samples) {
        Vec2 lo = samples.front().art->object().transformPoint(samples.front().local), hi = lo;
        for (const Sample& s : samples) {
            const Vec2 p = s.art->object().transformPoint(s.local);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        Camera& cam = *world().mainCamera();
        const Vec2 centre = (lo + hi) * 0.5f;
        cam.object().setLocalPosition(Vec3{centre.x, centre.y, -10});
        // Close, but a tall or wide item (the bell) is kept in the middle of the screen,
        // clear of the bar at the top and the toolbar on the right.
        const float aspect = 1280.0f / 720.0f;
        cam.orthographicSize = std::max(4.0f, 2.4f * std::max((hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f / aspect));
        cam.object().getComponent<display>()->orthSize = cam.orthographicSize;  // no zoom step back
    }
    // One press and release at a world point; true when the press took hold of `item`.
    bool pressGrabs(Object& item, Vec2 at) {
        const Vec2 screen = world().mainCamera()->worldToScreen(at);
        EXPECT_EQ(uiObjectAt(world(), screen), nullptr) << item.name() << ": the UI covers the point under test";
        world().input.beginFrame();
        world().input.pressPointer(screen);
        session->frame(kFrame);
        display& d = *world().mainCamera()->object().getComponent<display>();
        const RigidBody* body = d.mouseHinge->getComponent<HingeJoint>()->connectedBody();
        const bool grabbed = body && body->object().isDescendantOf(&item) && d.pressedInst &&
                             d.pressedInst->isDescendantOf(&item);
        world().input.beginFrame();
        world().input.releasePointer(screen);
        session->frame(kFrame);
        return grabbed;
    }

    std::unique_ptr<Session> session;
};

TEST_F(GrabWhatYouSee, APressAnywhereOnAGrabbableItemsArtTakesHoldOfIt) {
    ASSERT_TRUE(session);
    int checked = 0;
    std::ostringstream misses;
    for (const std::string& name : session->content.templateNames()) {
        const Object* t = world().findTemplate(name);
        if (t->getComponentsInChildren<stickPress>(true).empty()) continue;
        std::set<std::int64_t> before;
        for (Object* o : world().objects()) before.insert(o->id());
        Object* item = spawnLikeACell(world(), *t, kPlace);
        frame();  // its components start
        const std::vector<Sample> samples = samplesOf(*item);
        if (samples.empty()) {
            ADD_FAILURE() << name << " shows nothing to press";
            continue;
        }
        lookAt(samples);
        int missed = 0;
        Vec2 firstMiss;
        for (const Sample& s : samples) {
            const Vec2 at = s.art->object().transformPoint(s.local);
            if (pressGrabs(*item, at)) continue;
            if (missed++ == 0) firstMiss = item->inverseTransformPoint(at);
        }
        if (missed)
            misses << "\n  " << name << ": " << missed << " of " << samples.size() << " points miss, first at ("
                   << firstMiss.x << ", " << firstMiss.y << ")";
        for (Object* o : world().objects())  // the item and whatever it made (a bottle's shards)
            if (!o->parent() && !before.count(o->id())) world().destroy(o);
        frame();
        ++checked;
    }
    EXPECT_GT(checked, 30);  // every figure and item, not a handful
    EXPECT_TRUE(misses.str().empty()) << "presses on the art that grab nothing:" << misses.str();
}

}  // namespace
}  // namespace sb::test
