// The physical bullet that rifles release: it hurts once, by the weapon that fired it.
#include "items/explosives/bure_explode.h"
#include "items/weapons/round_fixture.h"

namespace sb::test {

// The health column is what remains of the starting 10: puska1 takes 4 and leaves 6, while the
// pistol's bullet takes nothing yet still draws the cry.
TEST_F(BulletTest, BulletHurtsByTheWeaponThatFiredIt) {
    const struct {
        const char* weapon;
        float health;
    } cases[] = {
        {"puska1(Clone)", 6}, {"puska2(Clone)", 6}, {"puska3(Clone)", 6}, {"puska6(Clone)", 6},
        {"puska7(Clone)", 6}, {"puska4(Clone)", 7}, {"puska5(Clone)", 7}, {"puska8(Clone)", 7},
        {"tank1(Clone)", 0},  {"pistol(Clone)", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        stick* target = makeFigure({6, 0});
        hits(bulletOf(c.weapon), part(*target, 1));
        EXPECT_FLOAT_EQ(target->health, c.health);
        ASSERT_EQ(cries(*target).size(), 1u);
        EXPECT_FLOAT_EQ(cries(*target)[0].pitch, 1);
        // Each case needs a fresh figure at full health, so the struck one is removed before the
        // next is made.
        world.destroy(&target->object());
        frames(1);
    }
}

TEST_F(BulletTest, BulletHurtsOnceAndNotAtAllAfterHittingALimpFigure) {
    metak1* bullet = bulletOf("puska1(Clone)");
    hits(bullet, head());
    // The wait outlasts the figure's own cooldown, so only the bullet being spent can explain the
    // second hit doing nothing.
    runFor(0.15);
    hits(bullet, torso());
    EXPECT_FLOAT_EQ(figure->health, 6);
    EXPECT_EQ(cries(*figure).size(), 1u);

    stick* limp = makeFigure({6, 0}, "Stick2(Clone)");
    limp->stayOff();
    stick* next = makeFigure({-6, 0}, "Stick3(Clone)");
    // A tank1 bullet takes a standing figure to 0, so 10 left on the second figure shows that the
    // limp one used the bullet up.
    metak1* spent = bulletOf("tank1(Clone)");
    hits(spent, part(*limp, 1));
    hits(spent, part(*next, 1));
    EXPECT_TRUE(cries(*limp).empty());
    EXPECT_TRUE(cries(*next).empty());
    EXPECT_FLOAT_EQ(next->health, 10);
}

TEST_F(BulletTest, BulletOfARemovedWeaponOnlyMakesTheFigureCry) {
    metak1* bullet = bulletOf("puska1(Clone)");
    world.destroy(bullet->father.get());
    frames(1);
    hits(bullet, torso());
    EXPECT_FLOAT_EQ(figure->health, 10);
    EXPECT_EQ(cries(*figure).size(), 1u);
}

TEST_F(BulletTest, BulletRemovesItselfAfterOneAndAHalfSeconds) {
    world.time.setTimeScale(1);
    Object& b = bulletOf("puska1(Clone)")->object();
    frames(1);
    // The id is kept because the reference must not be read once the bullet is gone.
    const auto id = b.id();
    auto alive = [&] {
        for (Object* o : world.objects())
            if (o->id() == id) return true;
        return false;
    };
    // The two checks straddle the limit, at 1.48 s and 1.52 s plus the frame already run.
    runFor(1.48);
    EXPECT_TRUE(alive());
    runFor(0.04);
    EXPECT_FALSE(alive());
}

TEST_F(BulletTest, RotateAroundTurnsPositionAndHeading) {
    metak1* bullet = bulletOf("puska1(Clone)");
    Object& b = bullet->object();
    b.setPosition({2, 0});
    b.setRotation(10);
    // The offset (1, 0) from the pivot turns to (0, 1), giving position (1, 1), and the heading
    // goes from 10 to 100.
    bullet->RotateAround({1, 0}, 90);
    EXPECT_NEAR(b.position().x, 1, 1e-5f);
    EXPECT_NEAR(b.position().y, 1, 1e-5f);
    EXPECT_NEAR(b.rotation(), 100, 1e-4f);
}

}  // namespace sb::test
