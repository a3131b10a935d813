// Held items: the shooting cadence and its pulses, the contact effects by name with the
// item's own cooldown, and the lamp's and light rotors' trigger.
#include "figures/figure_contract.h"
#include "items/weapons/held_item_fixture.h"

namespace sb::test {

namespace {
constexpr float kEighth = 0.125f;  // exact in binary, so held time sums without drift
}

class PuskaTest : public HeldItemTest {
protected:
    PuskaTest() {
        figure = makeFigure({0, 0});
        frames(1);
    }
    Object& head() { return part(*figure, 0); }
    Object& torso() { return part(*figure, 1); }
    stick* figure = nullptr;
};

TEST_F(PuskaTest, HeldPistolFiresOnceHeldTimePassesHalfASecondAcrossSeparateHolds) {
    Object* pistol = makeItem("pistol(Clone)", "gun");
    hold(pistol);
    frames(2, kEighth);  // 0.25 s held
    hold(pistol, false);
    frames(10, kEighth);  // released time does not count and nothing resets
    hold(pistol);
    frames(2, kEighth);  // 0.5 s: not past the threshold yet
    EXPECT_TRUE(playsOf(*pistol).empty());
    EXPECT_FALSE(flashOf(pistol).activeSelf());

    frames(1, kEighth);
    ASSERT_EQ(playsOf(*pistol).size(), 1u);
    EXPECT_TRUE(flashOf(pistol).activeSelf());
    EXPECT_TRUE(roundOf(pistol).activeSelf());

    // The round is live for 0.05 s, the flash shows for 0.1 s.
    hold(pistol, false);
    runFor(0.03);
    EXPECT_TRUE(roundOf(pistol).activeSelf());
    runFor(0.03);
    EXPECT_FALSE(roundOf(pistol).activeSelf());
    EXPECT_TRUE(flashOf(pistol).activeSelf());
    runFor(0.05);
    EXPECT_FALSE(flashOf(pistol).activeSelf());

    // The shot restarted the count: the next one needs another 0.5 s of holding.
    hold(pistol);
    frames(4, kEighth);
    EXPECT_EQ(playsOf(*pistol).size(), 1u);
    frames(1, kEighth);
    EXPECT_EQ(playsOf(*pistol).size(), 2u);
}

TEST_F(PuskaTest, RocketLauncherFiresEveryOneAndAHalfSecondsAndReloadsHalfASecondLater) {
    world.time.setTimeScale(0.5f);
    Object* launcher = makeItem("weapon6(Clone)", "gun");
    hold(launcher);
    frames(24, kEighth);  // 1.5 s of game time
    EXPECT_TRUE(playsOf(*launcher).empty());
    frames(1, kEighth);
    ASSERT_EQ(playsOf(*launcher).size(), 1u);
    EXPECT_FLOAT_EQ(playsOf(*launcher)[0].pitch, 0.5f);
    EXPECT_FALSE(flashOf(launcher).activeSelf());  // the rocket has left
    EXPECT_TRUE(roundCollider(launcher).enabled());
    EXPECT_TRUE(roundOf(launcher).activeSelf());  // only the collider is switched

    runFor(0.09);
    EXPECT_TRUE(roundCollider(launcher).enabled());
    runFor(0.02);
    EXPECT_FALSE(roundCollider(launcher).enabled());
    runFor(0.37);
    EXPECT_FALSE(flashOf(launcher).activeSelf());
    runFor(0.03);
    EXPECT_TRUE(flashOf(launcher).activeSelf());

    // Held all along: the second shot comes 1.5 s after the first, not earlier.
    runFor(0.95);
    EXPECT_EQ(playsOf(*launcher).size(), 1u);
    runFor(0.1);
    EXPECT_EQ(playsOf(*launcher).size(), 2u);
}

TEST_F(PuskaTest, ContactItemsNeverShootAndANoPressItemDoesNothingEachFrame) {
    for (const char* tag : {"noz", "soker", "busilica", "lampa", "suzavac", "noPress"}) {
        SCOPED_TRACE(tag);
        Object* item = makeItem(std::string(tag) + "(Clone)", tag);
        hold(item);
        frames(8, kEighth);
        EXPECT_TRUE(playsOf(*item).empty());
        EXPECT_FALSE(flashOf(item).activeSelf());
        EXPECT_FALSE(roundOf(item).activeSelf());
    }
}

// What a held item does to the figure it is pushed against, by name. The figure's voice
// and the items' own sounds follow the time scale here.
TEST_F(PuskaTest, ContactEffectsByName) {
    struct Case {
        const char* name;
        const char* tag;
        bool standing, switchedOn;
        float health;  // afterwards
        bool cries, ownSound;
    };
    const Case cases[] = {
        {"jumper(Clone)", "item", true, false, 7.8f, true, true},
        {"weapon8(Clone)", "item", true, false, 7, true, true},
        {"kuka(Clone)", "item", true, false, 8, true, true},
        {"miniMixer(Clone)", "item", true, true, 8.1f, true, true},
        {"miniMixer(Clone)", "item", true, false, 10, false, false},
        {"noz(Clone)", "noz", true, false, 10, true, true},
        {"pegla(Clone)", "item", true, false, 10, true, true},
        {"upaljac(Clone)", "item", true, false, 10, true, false},
        {"jumper(Clone)", "item", false, false, 0, false, true},  // limp: only the sound
        {"lampa(Clone)", "lampa", true, false, 10, false, false},
        {"laser1(Clone)", "item", true, false, 10, false, false},
        {"suzavac(Clone)", "suzavac", true, false, 10, false, false},
        {"pistol(Clone)", "gun", true, false, 10, false, false},
    };
    world.time.setTimeScale(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.standing ? " standing" : " limp") + (c.switchedOn ? " on" : ""));
        stick* target = makeFigure({6, 0}, "Stick(Clone)");
        if (!c.standing) target->stayOff();
        Object* item = makeItem(c.name, c.tag);
        item->addComponent<Switcher>()->prekidac = c.switchedOn;
        hold(item);
        audio.clearPlays();
        collide(item, part(*target, 1));
        EXPECT_NEAR(target->health, c.health, 1e-5f);
        const auto cried = cries(*target);
        ASSERT_EQ(cried.size(), c.cries ? 1u : 0u);
        if (c.cries) {
            EXPECT_FLOAT_EQ(cried[0].pitch, 0.5f);
        }
        const auto own = playsOf(*item);
        ASSERT_EQ(own.size(), c.ownSound ? 1u : 0u);
        if (c.ownSound) {
            EXPECT_FLOAT_EQ(own[0].pitch, 0.5f);
        }
        world.destroy(&target->object());
        world.destroy(item);
        frames(1);
    }
}

TEST_F(PuskaTest, HookPushesThePartAwayFromItself) {
    Object* hook = makeItem("kuka(Clone)", "item", {-2, 2});
    hold(hook);
    collide(hook, torso());
    steps(1);
    EXPECT_GT(body(*figure, 1)->velocity().x, 10);  // the whole figure moves off
}

TEST_F(PuskaTest, ShockerSparksAtTheTorsoWhetherTheFigureStandsOrNot) {
    Object* shocker = makeItem("soker(Clone)", "soker");
    hold(shocker);
    torso().rotationX = 12;
    figure->stayOff();
    collide(shocker, head());
    const auto sparks = named("zap(Clone)");
    ASSERT_EQ(sparks.size(), 1u);
    Object& spark = *sparks[0];
    EXPECT_TRUE(spark.activeSelf());
    EXPECT_EQ(spark.position(), torso().position());
    EXPECT_FLOAT_EQ(spark.rotation(), torso().rotation());
    EXPECT_EQ(spark.rotationX, 12);
    const std::string& shown = shownBy(spark);
    EXPECT_TRUE(shown == "spark0" || shown == "spark1" || shown == "spark2" || shown == "spark3") << shown;
    EXPECT_EQ(playsOf(*shocker).size(), 1u);
    EXPECT_TRUE(cries(*figure).empty());
}

TEST_F(PuskaTest, DrillTearsOutTheJointsOfALimpFigureToo) {
    Object* drill = makeItem("busilica1(Clone)", "busilica");
    hold(drill);
    figure->stayOff();
    collide(drill, part(*figure, 4));
    EXPECT_FALSE(figure->joint);
    EXPECT_EQ(playsOf(*drill).size(), 1u);
    frames(1);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(hinge(*figure, i), nullptr) << "entry " << i;
}

TEST_F(PuskaTest, ContactCooldownLetsOneEffectThroughEveryFifthOfASecond) {
    Object* knife = makeItem("noz(Clone)", "noz");
    hold(knife);
    collide(knife, torso());
    runFor(0.15);
    collide(knife, head());
    EXPECT_EQ(cries(*figure).size(), 1u);
    EXPECT_EQ(playsOf(*knife).size(), 1u);
    runFor(0.06);
    collide(knife, head());
    EXPECT_EQ(cries(*figure).size(), 2u);
    EXPECT_EQ(playsOf(*knife).size(), 2u);
}

// A held item that shoots counts its cooldown on the shot timer too, so the cooldown
// runs out twice as fast while it is held.
TEST_F(PuskaTest, HeldShootingItemCountsItsContactCooldownTwice) {
    Object* saw = makeItem("weapon8(Clone)");
    hold(saw);
    collide(saw, torso());
    EXPECT_FLOAT_EQ(figure->health, 7);
    runFor(0.09);
    collide(saw, head());
    EXPECT_FLOAT_EQ(figure->health, 7);
    runFor(0.03);
    collide(saw, head());
    EXPECT_FLOAT_EQ(figure->health, 4);
}

TEST_F(PuskaTest, ItemsNotHeldOrMarkedNoPressGiveNoFurtherEffects) {
    Object* idle = makeItem("jumper(Clone)");
    collide(idle, torso());
    EXPECT_FLOAT_EQ(figure->health, 10);
    EXPECT_TRUE(cries(*figure).empty());

    // A "noPress" item's cooldown is never counted down: one effect, then none.
    Object* frozen = makeItem("weapon8(Clone)", "noPress");
    hold(frozen);
    collide(frozen, torso());
    EXPECT_FLOAT_EQ(figure->health, 7);
    runFor(1);
    collide(frozen, torso());
    EXPECT_FLOAT_EQ(figure->health, 7);
    EXPECT_EQ(playsOf(*frozen).size(), 1u);
}

TEST_F(PuskaTest, HeldLampKnocksAStandingFigureOutThroughItsTrigger) {
    world.time.setTimeScale(0.5f);
    Object* lamp = makeItem("lampa(Clone)", "lampa");
    triggerOn(lamp, head());  // not held
    EXPECT_TRUE(figure->stay);
    EXPECT_TRUE(cries(*figure).empty());

    hold(lamp);
    triggerOn(lamp, head());
    EXPECT_FALSE(figure->stay);
    ASSERT_EQ(cries(*figure).size(), 1u);
    EXPECT_FLOAT_EQ(cries(*figure)[0].pitch, 1);  // the cry keeps the voice's pitch
    EXPECT_EQ(playsOf(*lamp).size(), 1u);
    triggerOn(lamp, head());  // limp now: nothing
    EXPECT_EQ(cries(*figure).size(), 1u);
}

TEST_F(PuskaTest, OtherHeldItemsOnlyMakeTheFigureCryThroughTheirTriggers) {
    Object* pistol = makeItem("pistol(Clone)", "gun");
    hold(pistol);
    triggerOn(pistol, torso());
    EXPECT_TRUE(figure->stay);
    EXPECT_FLOAT_EQ(figure->health, 10);
    EXPECT_EQ(cries(*figure).size(), 1u);
    EXPECT_TRUE(playsOf(*pistol).empty());
}

TEST_F(PuskaTest, LightRotorsKnockOutStandingFiguresWithoutBeingHeld) {
    for (const char* name : {"lightRot", "lightRot2"}) {
        SCOPED_TRACE(name);
        stick* target = makeFigure({6, 0}, "Stick2(Clone)");
        Object* rotor = world.createObject(name);
        rotor->addComponent<AudioSource>();
        rotor->addComponent<puska>();
        frames(1);  // no stickPress: never held, and no fault for it
        triggerOn(rotor, part(*target, 0));
        EXPECT_FALSE(target->stay);
        EXPECT_EQ(cries(*target).size(), 1u);
        EXPECT_EQ(playsOf(*rotor).size(), 1u);
        triggerOn(rotor, part(*target, 1));
        EXPECT_EQ(cries(*target).size(), 1u);
        EXPECT_EQ(playsOf(*rotor).size(), 1u);
        world.destroy(&target->object());
        frames(1);
    }
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace sb::test
