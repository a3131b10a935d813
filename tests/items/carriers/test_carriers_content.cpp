// The shipped carriers with shipped figures and real physics, on a floor whose top is at
// y = 0: the belts move a crate the way they run and carry a limp figure; the figure belt
// leaves the crate; the jump ramp throws a figure high and shows its pressed picture; the
// carousel knocks a figure down and flings it, and flings a knife.
#include <algorithm>
#include <set>
#include <string>

#include "frontend/render/animator.h"
#include "game_fixture.h"
#include "items/carriers/skakaonica.h"
#include "items/carriers/traka.h"
#include "items/carriers/vrteska.h"
#include "ui/spawn.h"

namespace sb::test {
namespace {

class CarriersContentTest : public GameTest {
protected:
    static constexpr float kBeltHeight = 0.49f;  // a belt's origin above the floor it stands on
    static constexpr float kRampHeight = 0.42f;

    CarriersContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.skakaonica = {SpriteRef{"jump_ramp", library.sprite("jump_ramp")},
                            SpriteRef{"jump_ramp_pressed", library.sprite("jump_ramp_pressed")}};
        });
        floor();
    }
    // As the inventory makes it, with the player's mirror switch on or off.
    Object& place(const std::string& name, Vec2 at, bool mirror = false) {
        scene->mirror = mirror;
        return *spawnLikeACell(world, tmpl(name), at);
    }
    // A figure lying limp along a belt, its feet to the left.
    stick& lyingOn(float x, float beltTop) {
        stick& s = spawnFigure("Stick", {x - 1.5f, beltTop + 0.35f}, -90);
        s.stayOff();
        return s;
    }
    Vec2 torso(stick& s) { return part(s, 1).position(); }
    float fastestSideways(stick& s) {
        float v = 0;
        for (const auto& c : s.childrens) v = std::max(v, std::abs(c->object().getComponent<RigidBody>()->velocity().x));
        return v;
    }
};

// The belt facing right runs to the left; mirrored, by the player's switch or as shipped
// ("trakaMirror"), it runs to the right. A crate set on it is carried off its end, at
// the belt's speed: not thrown.
TEST_F(CarriersContentTest, BeltsMoveACrateTheWayTheyRun) {
    struct Case {
        const char* belt;
        bool mirror;
        float way;
    };
    for (const Case c : {Case{"traka", false, -1}, Case{"traka", true, 1}, Case{"trakaMirror", false, 1}}) {
        Object& belt = place(c.belt, {0, kBeltHeight}, c.mirror);
        Object& crate = spawn("box", {0, kBeltHeight + 0.3f + 0.5f});
        float fastest = 0;
        for (int i = 0; i < 100; ++i) {
            frames(1);
            fastest = std::max(fastest, std::abs(crate.getComponent<RigidBody>()->velocity().x));
        }
        const float moved = crate.position().x;
        EXPECT_GT(moved * c.way, 1) << c.belt << (c.mirror ? " mirrored" : "");
        EXPECT_LT(fastest, Traka::kSpeed * 1.1f) << c.belt << (c.mirror ? " mirrored" : "");
        EXPECT_LT(std::abs(belt.position().x), 0.5f) << "the belt itself stays where it was put";
        world.destroy(&belt);
        world.destroy(&crate);
        frames(1);
    }
}

TEST_F(CarriersContentTest, FigureBeltLeavesACrateAndCarriesALimpFigureEitherWayItFaces) {
    for (bool mirror : {false, true}) {
        const char* facing = mirror ? "mirrored" : "facing right";
        Object& belt = place("trakaStick", {0, kBeltHeight}, mirror);
        Object& crate = spawn("box", {1.5f, kBeltHeight + 0.3f + 0.5f});
        runFor(2);
        EXPECT_NEAR(crate.position().x, 1.5f, 0.05f) << facing;
        world.destroy(&crate);
        stick& figure = lyingOn(-0.5f, kBeltHeight + 0.3f);
        const float was = torso(figure).x;
        runFor(0.5);
        EXPECT_GT(torso(figure).x, was + 1) << facing;
        world.destroy(&belt);
        world.destroy(&figure.object());
        frames(1);
    }
}

// Both belts' treads run, so they look like moving belts.
TEST_F(CarriersContentTest, BeltTreadsRun) {
    for (const char* name : {"traka", "trakaStick"}) {
        Object& belt = place(name, {0, kBeltHeight});
        Animator& tread = *belt.findChild("Tread")->getComponent<Animator>();
        std::set<std::string> shown;
        for (int i = 0; i < 20; ++i) {
            frames(1);
            shown.insert(shownBy(*belt.findChild("Tread")));
        }
        EXPECT_EQ(tread.state, "run");
        EXPECT_EQ(shown.size(), 3u) << name;
        world.destroy(&belt);
    }
}

TEST_F(CarriersContentTest, JumpRampThrowsAFigureHighAndShowsItsPressedPicture) {
    Object& ramp = place("skakaonica", {0, kRampHeight});
    stick& figure = spawnFigure("Stick", {0, kRampHeight + 0.6f});
    const float standingHead = part(figure, 0).position().y;
    float highest = standingHead;
    bool pressedSeen = false;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        highest = std::max(highest, part(figure, 0).position().y);
        pressedSeen |= shownBy(ramp) == "jump_ramp_pressed";
    }
    EXPECT_GT(highest, standingHead + 3);
    EXPECT_TRUE(pressedSeen);
    EXPECT_GT(timesPlayed("ramp_boing"), 0u);
    EXPECT_EQ(world.faults.total(), 0);
}

// A standing figure thrown at the carousel is knocked down, cries and is flung; the ride
// sounds. A thrown knife is flung back too.
TEST_F(CarriersContentTest, CarouselKnocksAThrownFigureDownAndFlingsItAndAKnife) {
    place("vrteska", {0, 0});
    stick& figure = spawnFigure("Stick", {-4.5f, 0.05f});
    runFor(0.5);
    for (const auto& c : figure.childrens) c->object().getComponent<RigidBody>()->setVelocity({7, 1});
    float fastest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        fastest = std::max(fastest, fastestSideways(figure));
    }
    EXPECT_FALSE(figure.stay);
    EXPECT_FALSE(cries(figure).empty());
    EXPECT_GT(fastest, 20);
    const std::size_t rides = timesPlayed("carousel_tune");
    EXPECT_GT(rides, 0u);

    Object& knife = spawn("noz", {4, 1.5f});
    RigidBody& rb = *knife.getComponent<RigidBody>();
    rb.setVelocity({-6, 0});
    float knifeFastest = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        knifeFastest = std::max(knifeFastest, std::abs(rb.velocity().x));
    }
    EXPECT_GT(knifeFastest, 10);
    EXPECT_GT(timesPlayed("carousel_tune"), rides);
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace
}  // namespace sb::test
