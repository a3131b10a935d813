// The shipped fliers with shipped figures and real physics: the helicopter climbs while on
// and drops back with its rotors at rest, its running rotor knocks out a figure that falls
// on it, the mortar's shells clear its tubes and go off where they land, and the copter
// flies up and to the left whichever way it faces.
#include "items/common/item_control.h"
#include "items/fliers/copter.h"
#include "items/fliers/heli.h"
#include "items/fliers/minobacac.h"

#include "game_fixture.h"

namespace sb::test {

class FliersContentTest : public GameTest {
protected:
    // The content is loaded first, because the explosion template and the mortar's sprites are
    // then looked up in it by name.
    FliersContentTest() {
        loadShippedContent();
        makeDisplay([&](display& d) {
            useShippedFigures(d);
            d.explosion = world.findTemplate("explosion");
            for (const char* p : {"mortar_loaded", "mortar_half", "mortar_empty"})
                d.spritesMinobacacRaketa.push_back(SpriteRef{p, library.sprite(p)});
        });
        floor();
    }
    // Only for items that have a child named "Switch" with an `ItemSwitch` on it; neither lookup
    // is checked for null.
    ItemSwitch& switchOf(Object& item) { return *item.findChild("Switch")->getComponent<ItemSwitch>(); }
};

TEST_F(FliersContentTest, HelicopterClimbsWhileOnAndDropsBackWhenOff) {
    Object& heli = spawn("tank6", {0, 1.2f});
    runFor(1);
    // The height after a second of settling is the mark for both halves: the climb must pass it by
    // more than 1, and the drop must end within 0.2 of it.
    const float rest = heli.position().y;
    heli.getComponent<Heli>()->turnedOn = true;
    runFor(3);
    const RigidBody& body = *heli.getComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body.gravityScale(), 0.1f);
    EXPECT_GT(heli.position().y, rest + 1);
    EXPECT_LT(std::abs(heli.rotation()), 10);  // lifted level, not tipped

    heli.getComponent<Heli>()->turnedOn = false;
    // One frame is enough for the engine to see the change, so the heavy weight and the rotors'
    // rest scale are checked before the fall.
    frames(1);
    EXPECT_FLOAT_EQ(body.gravityScale(), 1.4f);
    EXPECT_FLOAT_EQ(heli.child(0)->localScale().x, 1);
    EXPECT_FLOAT_EQ(heli.child(1)->localScale().x, 1);
    runFor(4);
    EXPECT_NEAR(heli.position().y, rest, 0.2f);
}

TEST_F(FliersContentTest, RunningRotorKnocksOutAFigureThatFallsOnIt) {
    Object& heli = spawn("tank6", {0, 1.2f});
    heli.getComponent<Heli>()->turnedOn = true;
    runFor(0.5);
    // Read after half a second of climbing, so the figure starts just above where the rotor is
    // now, 1.5 to the side of its centre.
    const Vec2 rotor = heli.child(0)->position();
    stick& figure = spawnFigure("Stick", rotor + Vec2{1.5f, 0.6f});
    runFor(1);
    EXPECT_FALSE(figure.stay);
    EXPECT_LE(figure.health, 0);
    EXPECT_GT(timesPlayed("rotor_whack"), 0u);
}

TEST_F(FliersContentTest, StillRotorIsOnlySomethingToStandOn) {
    Object& heli = spawn("tank6", {0, 1.2f});
    runFor(0.5);
    stick& figure = spawnFigure("Stick", heli.child(0)->position() + Vec2{1.5f, 0.3f});
    runFor(1);
    EXPECT_FLOAT_EQ(figure.health, 10);
    EXPECT_EQ(timesPlayed("rotor_whack"), 0u);
}

TEST_F(FliersContentTest, MortarShellsClearTheTubesAndGoOffWhereTheyLand) {
    Object& mortar = spawn("minobacac", {0, 0.05f});
    runFor(0.5);
    switchOf(mortar).tap();
    EXPECT_TRUE(mortar.getComponent<minobacac>()->go);
    // The shells leave about 0.25 and 0.5 s after the tap, so at 0.8 s both are out and the later
    // one has had some 0.3 s to rise.
    runFor(0.8);
    const auto shells = named("mortarShell(Clone)");
    ASSERT_EQ(shells.size(), 2u);
    for (Object* s : shells) EXPECT_GT(s->position().y, 2.5f) << "flew, not burst at the muzzle";
    EXPECT_EQ(timesPlayed("mortar_thump"), 2u);
    runFor(5);
    // Looked up afresh by name, as the pointers in `shells` may no longer be valid once the shells
    // have gone off.
    EXPECT_TRUE(named("mortarShell(Clone)").empty());
    EXPECT_GE(timesPlayed("bomb_blast"), 2u);
}

TEST_F(FliersContentTest, CopterFliesUpAndLeftWhicheverWayItFaces) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        Object& copter = spawn("copter", {5, 0.6f});
        // A scale of -1 on x mirrors the copter, yet the checks below stay the same for both
        // facings: up by more than 1 and left by more than 0.5.
        copter.setLocalScale({facing, 1});
        runFor(0.5);
        const Vec2 was = copter.position();
        switchOf(copter).tap();
        runFor(1);
        EXPECT_TRUE(copter.getComponent<Copter>()->prekidac);
        EXPECT_GT(copter.position().y, was.y + 1);
        EXPECT_LT(copter.position().x, was.x - 0.5f);
        // Removed so that the second copter starts from the same place with nothing in its way.
        world.destroy(&copter);
        frames(1);
    }
}

}  // namespace sb::test
