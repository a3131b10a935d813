// The shipped hand weapons: the layout their behaviour relies on, and shots fired with
// real physics at a shipped figure.
#include "figures/figure_contract.h"
#include "items/weapons/bullet_release.h"
#include "items/weapons/held_item_fixture.h"

namespace sb::test {

namespace {
const char* const kGuns[] = {"pistol", "gun1"};
const char* const kRifles[] = {"puska1", "puska2", "puska3", "puska4", "puska5", "puska6", "puska7", "puska8"};
}  // namespace

class WeaponContentTest : public HeldItemTest {
protected:
    WeaponContentTest() {
        loadShippedContent();
    }
    stick* figureAt(Vec2 feet) { return &spawnFigure("Stick", feet); }
    // A copy held still in the air, its barrel level, as the pointer anchor would hold it.
    Object* heldCopy(const std::string& name, Vec2 at) {
        Object* item = &spawn(name, at);
        auto* body = item->getComponent<RigidBody>();
        body->setGravityScale(0);
        body->setFreezeRotation(true);
        hold(item);
        return item;
    }
};

// What every held weapon needs of its template (its sound, its flash and round, the
// rifles' bullets) is in the content rules; here, what sets each weapon apart.
TEST_F(WeaponContentTest, TemplatesHaveTheHeldItemLayout) {
    for (const char* name : kGuns) {  // the round reaches across the room, not just the muzzle
        SCOPED_TRACE(name);
        EXPECT_TRUE(tmpl(name).compareTag("gun"));
        auto* reach = dynamic_cast<BoxCollider*>(tmpl(name).child(1)->getComponent<Collider>());
        ASSERT_NE(reach, nullptr);
        EXPECT_GE(reach->size().x, 8);
    }
    for (const char* name : kRifles) {  // rifles fire real bullets
        SCOPED_TRACE(name);
        EXPECT_TRUE(tmpl(name).compareTag("gun"));
        ASSERT_GE(tmpl(name).childCount(), 1u);
        EXPECT_NE(tmpl(name).child(0)->getComponent<BulletRelease>(), nullptr);
    }
    EXPECT_TRUE(tmpl("weapon6").compareTag("gun"));
    EXPECT_NE(tmpl("weapon6").getComponent<RaketaWeapon>(), nullptr);  // the rocket launcher
    EXPECT_FALSE(tmpl("weapon8").compareTag("gun"));                   // the chainsaw cuts, it does not shoot
    for (const char* name : {"pistol", "weapon8"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(tmpl(name).getComponent<puska>(), nullptr);
        EXPECT_EQ(tmpl(name).getComponent<RaketaWeapon>(), nullptr);
    }
}

TEST_F(WeaponContentTest, HeldStillPistolShootsAFigureFiveUnitsAway) {
    for (const auto& [name, health] : {std::pair{"pistol", 8.0f}, std::pair{"gun1", 7.0f}}) {
        SCOPED_TRACE(name);
        stick* target = figureAt({5, 0});
        Object* gun = heldCopy(name, {0, 2});
        hold(gun, false);
        runFor(1);  // both lie still long enough to fall asleep
        hold(gun);
        runFor(0.6);
        EXPECT_FLOAT_EQ(target->health, health);
        EXPECT_TRUE(target->stay);
        EXPECT_FALSE(cries(*target).empty());
        EXPECT_EQ(playsOf(*gun).size(), 1u);
        world.destroy(&target->object());
        world.destroy(gun);
        frames(1);
    }
}

// Each rifle's shot sends out a real bullet that crosses four units and hurts the figure
// once, by the rifle's table; the bullets are gone 1.5 s after the shot.
TEST_F(WeaponContentTest, RifleShotsFlyAndHitAFigureFourUnitsAway) {
    for (const char* name : kRifles) {
        SCOPED_TRACE(name);
        stick* target = figureAt({4, 0});
        Object* rifle = heldCopy(name, {-0.2f, 1.95f});
        const std::string bulletName = rifle->getComponent<puska>()->metak->name() + "(Clone)";
        runFor(0.52);  // the shot, and the bullet on its way
        const auto flying = named(bulletName);
        ASSERT_EQ(flying.size(), 1u);
        EXPECT_GT(flying[0]->getComponent<RigidBody>()->velocity().x, 30);
        hold(rifle, false);
        runFor(0.2);
        const float expected = std::string(name) == "puska4" || std::string(name) == "puska5" ||
                                       std::string(name) == "puska8"
                                   ? 7
                                   : 6;
        EXPECT_FLOAT_EQ(target->health, expected);
        EXPECT_FALSE(cries(*target).empty());
        runFor(1.35);
        EXPECT_TRUE(named(bulletName).empty());
        world.destroy(&target->object());
        world.destroy(rifle);
        frames(1);
    }
}

// A rifle made while the mirror switch is on points the other way, and so do its bullets.
TEST_F(WeaponContentTest, MirroredRifleFiresTheOtherWay) {
    stick* target = figureAt({-4, 0});
    Object* rifle = heldCopy("puska1", {0.2f, 1.95f});
    rifle->setLocalScale({-1, 1});
    runFor(0.52);
    const auto flying = named("Bullet(Clone)");
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_LT(flying[0]->position().x, rifle->position().x - 0.5f);
    EXPECT_LT(flying[0]->getComponent<RigidBody>()->velocity().x, -30);
    runFor(0.2);
    EXPECT_FLOAT_EQ(target->health, 6);
}

TEST_F(WeaponContentTest, RocketLauncherBlastsAFigureFiveUnitsAway) {
    Object* blastLook = makeTemplate("test explosion");
    scene->explosion = blastLook;
    stick* target = figureAt({5, 0});
    stick* beside = figureAt({8, 0});
    Object* launcher = heldCopy("weapon6", {0, 2});
    runFor(1.45);
    EXPECT_TRUE(target->stay);
    runFor(0.2);
    EXPECT_FALSE(target->stay);
    EXPECT_LE(target->health, -30);
    EXPECT_FALSE(beside->stay);
    EXPECT_EQ(named("test explosion(Clone)").size(), 1u);
    EXPECT_FALSE(launcher->child(0)->activeSelf());
    runFor(0.5);
    EXPECT_TRUE(launcher->child(0)->activeSelf());
}

TEST_F(WeaponContentTest, RunningChainsawCutsAFigureItIsPushedInto) {
    stick* target = figureAt({2, 0});
    Object* saw = heldCopy("weapon8", {0, 1.9f});
    runFor(0.52);
    EXPECT_TRUE(saw->child(0)->activeSelf());  // the chain's blur at each burst
    EXPECT_EQ(playsOf(*saw).size(), 1u);
    saw->getComponent<RigidBody>()->setVelocity({3, 0});
    runFor(0.3);
    EXPECT_LT(target->health, 10);
    EXPECT_FALSE(cries(*target).empty());
}

}  // namespace sb::test
