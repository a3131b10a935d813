// The helicopter's rotor: nothing at all while the engine is off; running, it knocks a
// standing figure out and throws it, and throws a limp one without hurting it.
#include "items/fliers/fliers_fixture.h"

namespace sb::test {

namespace {
// `hurt` stands for three things checked together: lost health, a new cry and `stay` cleared;
// `thrown` is judged only by the head's velocity. The running rotor with a limp figure is the one
// row where the two differ.
struct RotorCase {
    const char* what;
    bool engineOn, standing;
    bool hurt, thrown;
};
const RotorCase kRotorCases[] = {
    {"still rotor, standing figure", false, true, false, false},
    {"still rotor, limp figure", false, false, false, false},
    {"running rotor, standing figure", true, true, true, true},
    {"running rotor, limp figure", true, false, false, true},
};
}  // namespace

TEST_F(FliersTest, RotorHurtsOnlyStandingFiguresAndOnlyWhileTheEngineRuns) {
    // Without gravity, the head's speed after the single step comes from the rotor's push and not
    // from falling.
    world.physics().setGravity({0, 0});
    for (const RotorCase& c : kRotorCases) {
        SCOPED_TRACE(c.what);
        Heli& heli = makeHeli({0, 10});
        stick* figure = makeFigure({3, 6});
        frames(1);
        if (!c.standing) figure->stayOff();
        heli.turnedOn = c.engineOn;
        // Half speed makes the expected pitch 0.5, so a whack played at a fixed pitch of 1 would
        // fail.
        world.time.setTimeScale(0.5f);
        Object& head = part(*figure, 0);
        body(*figure, 0)->setVelocity({0, 0});
        // The counts and health are taken after `stayOff`, so whatever going limp does by itself
        // is not put down to the rotor.
        const auto playsBefore = playsOf(rotorOf(heli)).size();
        const auto criesBefore = cries(*figure).size();
        const float healthBefore = figure->health;
        rotorOf(heli).getComponent<CopterPropeler>()->onCollisionEnter(touching(head));
        steps(1);

        EXPECT_EQ(figure->health < healthBefore, c.hurt);
        EXPECT_EQ(cries(*figure).size() > criesBefore, c.hurt);
        if (c.hurt) {
            EXPECT_FALSE(figure->stay);
        }
        const auto plays = playsOf(rotorOf(heli));
        ASSERT_EQ(plays.size() - playsBefore, c.engineOn ? 1u : 0u);
        if (c.engineOn) {
            EXPECT_FLOAT_EQ(plays.back().pitch, 0.5f);
        }
        // Thrown away from the rotor's hub: to the right of it and down.
        const Vec2 v = body(*figure, 0)->velocity();
        if (c.thrown) {
            EXPECT_GT(v.x, 5);
            EXPECT_LT(v.y, -1);
        } else {
            EXPECT_LT(v.length(), 0.5f);
        }
        // Normal time returns before the next case settles its new pair, and the frame after the
        // destroys lets the old ones go, since each case builds at the same spots.
        world.time.setTimeScale(1);
        world.destroy(&heli.object());
        world.destroy(&figure->object());
        frames(1);
    }
}

// This rotor has no parent, so there is no `Heli` to ask; the contact must leave the health at 10
// and log no fault.
TEST_F(FliersTest, RotorWithoutItsHelicopterDoesNothing) {
    Object* rotor = world.createObject("Rotor");
    auto* propeler = rotor->addComponent<CopterPropeler>();
    stick* figure = makeFigure({0, 0});
    frames(1);
    propeler->onCollisionEnter(touching(part(*figure, 0)));
    EXPECT_FLOAT_EQ(figure->health, 10);
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace sb::test
