// The bullet collider of the pistol and the heavy gun, and the rocket's blast.
#include "items/explosives/bure_explode.h"
#include "items/weapons/round_fixture.h"

namespace sb::test {

TEST_F(RoundTest, BulletColliderHurtsAStandingFigureByWeapon) {
    const struct {
        const char* weapon;
        float health;
    } cases[] = {{"pistol(Clone)", 8}, {"gun1(Clone)", 7}, {"puska3(Clone)", 10}, {"weapon8(Clone)", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        stick* target = makeFigure({6, 0});
        Object* gun = firedItem(c.weapon);
        audio.clearPlays();
        roundHits(gun, part(*target, 0));
        EXPECT_FLOAT_EQ(target->health, c.health);
        ASSERT_EQ(cries(*target).size(), 1u);
        EXPECT_FLOAT_EQ(cries(*target)[0].pitch, 1);
        EXPECT_TRUE(playsOf(*gun).empty());  // the shot's sound is the item's, played at the shot
        world.destroy(&target->object());
        world.destroy(gun);
        frames(1);
    }
}

TEST_F(RoundTest, BulletColliderOnALimpFigureOnlyLeavesASplash) {
    Object* pistol = firedItem("pistol(Clone)");
    figure->stayOff();
    roundHits(pistol, part(*figure, 3));
    const auto splashes = named("splash(Clone)");
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_EQ(splashes[0]->position(), part(*figure, 3).position());
    EXPECT_FLOAT_EQ(figure->health, 0);
    EXPECT_TRUE(cries(*figure).empty());
}

// The rocket strikes the head of a standing "Stick(Clone)". Around it: a standing figure
// of the first three kinds and one of the later kinds, a splash and a barrel within
// 7 units, and a standing figure beyond them.
TEST_F(RoundTest, RocketBlastsAroundTheStruckPart) {
    stick* near = makeFigure({4, 0}, "Stick2(Clone)");
    stick* later = makeFigure({-4, 0}, "Stick4(Clone)");
    stick* far = makeFigure({12, 0}, "Stick3(Clone)");
    Object* drop = world.createObject("blood(Clone)");
    drop->setPosition({1.5f, 3});
    drop->addComponent<RigidBody>()->setGravityScale(0);
    drop->addComponent<CircleCollider>()->setRadius(0.1f);
    Object* barrel = world.createObject("bure2(Clone)");
    barrel->setPosition({-2, 0.5f});
    barrel->addComponent<RigidBody>();
    barrel->addComponent<BoxCollider>();
    barrel->addComponent<bureExplode>();
    Object* launcher = firedItem("weapon6(Clone)");
    frames(1);
    const Vec2 centre = head().position();

    roundHits(launcher, head());
    EXPECT_FLOAT_EQ(figure->health, -30);  // knocked out to 0 by the blast, then the hit
    EXPECT_FALSE(figure->stay);
    ASSERT_EQ(cries(*figure).size(), 1u);
    EXPECT_FLOAT_EQ(cries(*figure)[0].pitch, 1);
    EXPECT_FLOAT_EQ(near->health, 0);
    EXPECT_FALSE(near->stay);
    EXPECT_TRUE(cries(*near).empty());
    EXPECT_TRUE(later->stay);
    EXPECT_FLOAT_EQ(later->health, 10);
    EXPECT_TRUE(far->stay);
    EXPECT_EQ(barrel->getComponent<bureExplode>()->exp, bureExplode::Armed);

    // A splash for each figure knocked out, at one of its parts; one explosion at the
    // struck part, at the template's own scale.
    int onStruck = 0, onNear = 0;
    for (Object* s : named("splash(Clone)")) {
        for (auto& c : figure->childrens) onStruck += s->position() == c->object().position();
        for (auto& c : near->childrens) onNear += s->position() == c->object().position();
    }
    EXPECT_EQ(named("splash(Clone)").size(), 2u);
    EXPECT_EQ(onStruck, 1);
    EXPECT_EQ(onNear, 1);
    const auto explosions = named("boom(Clone)");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->position(), centre);
    EXPECT_EQ(explosions[0]->localScale(), Vec2(1.5f, 1.5f));
    EXPECT_TRUE(explosions[0]->activeSelf());

    steps(1);
    EXPECT_LT(body(*later, 1)->velocity().x, -1);  // pushed away, though it keeps standing
    EXPECT_GT(body(*near, 1)->velocity().x, 1);
    EXPECT_EQ(drop->getComponent<RigidBody>()->velocity(), Vec2(0, 0));
    EXPECT_NEAR(body(*far, 1)->velocity().x, 0, 0.01f);
}

TEST_F(RoundTest, RocketHitsALimpFigureInFullAndRearmsAfterAFifthOfASecond) {
    Object* launcher = firedItem("weapon6(Clone)");
    figure->stayOff();
    roundHits(launcher, torso());
    EXPECT_FLOAT_EQ(figure->health, -30);
    EXPECT_EQ(cries(*figure).size(), 1u);
    EXPECT_EQ(named("boom(Clone)").size(), 1u);
    EXPECT_TRUE(named("splash(Clone)").empty());  // nobody was knocked out

    runFor(0.15);  // the figure's cooldown is over; the launcher's is not
    roundHits(launcher, head());
    EXPECT_FLOAT_EQ(figure->health, -30);
    EXPECT_EQ(cries(*figure).size(), 1u);
    EXPECT_EQ(named("boom(Clone)").size(), 1u);

    runFor(0.06);
    roundHits(launcher, head());
    EXPECT_FLOAT_EQ(figure->health, -60);
    EXPECT_EQ(cries(*figure).size(), 2u);
    EXPECT_EQ(named("boom(Clone)").size(), 2u);
}

}  // namespace sb::test
