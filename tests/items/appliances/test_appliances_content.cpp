// The shipped appliances with the shipped figures and real physics: the toilet's flush on a
// figure that has fallen asleep standing in it, and each appliance switched by the switch
// drawn on it hurting a figure that stands where a player would put one.
#include <string>

#include "game_fixture.h"
#include "items/appliances/appliance.h"
#include "items/appliances/fotoaparat.h"
#include "items/common/item_control.h"

namespace sb::test {
namespace {

// Runs shipped item and figure templates through the full world, so a tap on a child's ItemSwitch
// has to reach the appliance and then the figure's health. The constructor loads the content
// before the display and the floor are set up, and each test then spawns, lets things settle, taps
// and watches the results over game time.
class AppliancesContentTest : public GameTest {
protected:
    AppliancesContentTest() {
        loadShippedContent();
        flash = world.createObject("CameraFlash");
        // Starts hidden, so a later activeSelf() of true shows that a photo raised it.
        flash->setActive(false);
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.blicFotoaparat = flash;
        });
        floor();
    }
    // Looks at direct children and returns the first match. A missing name throws, so the test
    // fails with that name instead of dereferencing null.
    static Object& childNamed(Object& o, const std::string& name) {
        for (Object* c : o.children())
            if (c->name() == name) return *c;
        throw std::runtime_error(o.name() + " has no child " + name);
    }
    // One awake body makes the whole figure awake; a figure without bodies would count as asleep.
    static bool asleep(const Object& figure) {
        for (const RigidBody* rb : figure.getComponentsInChildren<RigidBody>())
            if (rb->isAwake()) return false;
        return true;
    }
    Object* flash = nullptr;
};

TEST_F(AppliancesContentTest, AFlushHurtsAFigureAsleepInTheToiletThreeTimesASecondUntilItIsLimp) {
    Object& wc = spawn("wc", {0, 0});
    stick& figure = spawnFigure("Stick", {0.04f, 0.62f});
    runFor(5);
    ASSERT_TRUE(figure.stay);
    ASSERT_FLOAT_EQ(figure.health, 10);
    ASSERT_TRUE(asleep(figure.object())) << "the figure stands still in the bowl";

    auto& toilet = *wc.getComponent<Toilet>();
    // Picked by position, so the flush object must stay first among the template's children.
    Object& flush = *wc.child(0);
    childNamed(wc, "Handle").getComponent<ItemSwitch>()->tap();  // the player's tap on the handle
    const double flushedAt = world.time.time();
    ASSERT_TRUE(toilet.prekidac);
    ASSERT_TRUE(flush.activeSelf());

    std::vector<double> hits;
    float last = figure.health;
    auto watchUntil = [&](double t) {
        // The small margin stops rounding in the summed frame times from running one frame too
        // many.
        while (world.time.time() < flushedAt + t - 1e-6) {
            frames(1);
            // Hits are seen as drops in health between frames, so each time is accurate to one
            // frame.
            if (figure.health < last) hits.push_back(world.time.time() - flushedAt);
            last = figure.health;
        }
    };
    watchUntil(1.0);
    ASSERT_EQ(hits.size(), 3u);
    // Three hits of 3 take 10 down to 1; the fourth, near 1.23 s, leaves 0 and not -2.
    EXPECT_FLOAT_EQ(figure.health, 1);
    EXPECT_EQ(cries(figure).size(), 3u);
    EXPECT_LE(hits[0], 0.05);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 0.41, 0.02) << i;

    // A second flush while this one runs changes nothing.
    toilet.StartPrekidac();
    watchUntil(1.35);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FALSE(figure.stay) << "the fourth hit leaves it limp";
    EXPECT_FLOAT_EQ(figure.health, 0);

    // The second flush came at about 1 s, so a restarted timer would run to about 4.5 s. Checking
    // at 3.45 and 3.55 pins the end to the first tap.
    watchUntil(3.45);
    EXPECT_EQ(hits.size(), 4u) << "a limp figure is not hurt";
    EXPECT_TRUE(toilet.prekidac);
    EXPECT_TRUE(flush.activeSelf());
    watchUntil(3.55);
    EXPECT_FALSE(toilet.prekidac) << "the flush ends 3.5 s after the first tap";
    EXPECT_FALSE(flush.activeSelf());
}

// Each appliance switched on by its own switch hurts a figure standing at it.
struct Placed {
    const char* item;
    Vec2 figureAt;  // feet, from the item's origin
    const char* switchChild;
};
constexpr Placed kPlaced[] = {
    {"durbin", {0.75f, 0}, "Switch"},
    {"alarm", {0.9f, 0}, "Switch"},
    {"zvono", {0, 0.16f}, "Switch"},
    {"kasetofon", {1.0f, 0}, "Switch"},
};

TEST_F(AppliancesContentTest, EachSwitchOnAnApplianceStartsItHurtingAFigureStandingAtIt) {
    std::vector<stick*> figures;
    float x = -15;
    for (const Placed& p : kPlaced) {
        spawn(p.item, {x, 0});
        // Figures are pushed in kPlaced order, which lets the last loop pair them by index.
        // Origins fall at -15, -5, 5 and 15.
        figures.push_back(&spawnFigure("Stick", Vec2{x, 0} + p.figureAt));
        x += 10;
    }
    runFor(1.5);
    // Rules out harm from landing or from an idle appliance before any switch is tapped.
    for (stick* f : figures) ASSERT_FLOAT_EQ(f->health, 10) << "switched off, nothing is hurt";
    for (const Placed& p : kPlaced) {
        for (Object* o : named(std::string(p.item) + "(Clone)"))
            childNamed(*o, p.switchChild).getComponent<ItemSwitch>()->tap();
    }
    runFor(1);
    for (std::size_t i = 0; i < figures.size(); ++i)
        EXPECT_LT(figures[i]->health, 10) << kPlaced[i].item << " hurts nobody standing at it";
    EXPECT_TRUE(world.faults.entries().empty());
}

TEST_F(AppliancesContentTest, TheCameraShutterFiresTheFlash) {
    Object& camera = spawn("fotoaparat", {0, 0.5f});
    childNamed(camera, "Shutter").getComponent<ItemSwitch>()->tap();
    // No frame runs after the tap, so the flash must come up within the tap itself.
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(playsOf(camera).size(), 1u);
    runFor(1.1);
    EXPECT_FALSE(flash->activeSelf());
}

}  // namespace
}  // namespace sb::test
