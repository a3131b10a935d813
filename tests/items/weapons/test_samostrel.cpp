// The crossbow and its arrows, with the shipped templates and figures: held, the crossbow
// turns to the nearest torso and shoots an arrow a second; arrows hurt for 1.5 s.
#include <cmath>

#include "items/weapons/arrow.h"
#include "items/weapons/samostrel.h"
#include "items/weapons/shipped_held_fixture.h"
#include "ui/camera_button.h"

namespace sb::test {

class SamostrelTest : public ShippedHeldTest {
protected:
    std::vector<Object*> arrows() const { return named("arrow(Clone)"); }
    bool inGlobalList(const Object* o) const {
        for (const ObjectRef& r : scene->globalList)
            if (r.get() == o) return true;
        return false;
    }
    const std::string& look(const Object& crossbow) const { return shownBy(crossbow); }
    // Degrees from the crossbow's front to the direction `to`.
    // The front is drawn along local x; a mirrored object's scale turns it with the picture.
    static float offAim(const Object& item, Vec2 to) {
        Vec2 front = item.localToWorld().applyVector({1, 0}).normalized();
        Vec2 d = to.normalized();
        return std::acos(std::clamp(front.x * d.x + front.y * d.y, -1.0f, 1.0f)) * kRadToDeg;
    }
};

// Held for 3.5 s, the crossbow shoots three arrows, at 1, 2 and 3 s, each out of its front
// towards the torso it aims at; each joins the live-object list.
TEST_F(SamostrelTest, HeldForThreeAndAHalfSecondsItShootsThreeArrowsAtTheNearestTorso) {
    stick& s = figure({8, 0});
    frames(20);
    Object& crossbow = spawn("samostrel", {0, 3});
    frames(90);  // well after it was made
    grab(crossbow);
    const double pressedAt = world.time.time();
    std::vector<double> shots;
    std::size_t seen = 0;
    while (world.time.time() - pressedAt < 3.5) {
        frames(1);
        if (arrows().size() == seen) continue;
        seen = arrows().size();
        shots.push_back(world.time.time() - pressedAt);
        Object& a = *arrows().back();
        // Out of the front, pointing where the crossbow aims: at the torso as it was at the
        // last physics step (a struck figure moves on after it).
        const Vec2 front = crossbow.localToWorld().applyVector({1, 0});
        EXPECT_LT(offAim(crossbow, torso(s).position() - crossbow.position()), shots.size() == 1 ? 4.0f : 10.0f);
        EXPECT_LT(offAim(a, front), 0.5f);
        EXPECT_NEAR(distance(a.position(), crossbow.position()), Samostrel::kArrowAhead, 0.05f);
        EXPECT_TRUE(inGlobalList(&a));
        EXPECT_EQ(look(crossbow), "crossbow_drawn");  // strung again for the next one
        // The push of the next physics step sends it flying that way.
        frames(1);
        EXPECT_LT(offAim(a, a.getComponent<RigidBody>()->velocity()), 3.0f);
        EXPECT_GT(a.getComponent<RigidBody>()->velocity().length(), 20.0f);
    }
    ASSERT_EQ(shots.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(shots[k], k + 1.0, 1.5 / 60) << k;
    EXPECT_EQ(playsOf(crossbow).size(), 3u);
    // The arrows hit the figure eight units away.
    EXPECT_LT(s.health, stick::kFullHealth);
    EXPECT_GE(cries(s).size(), 1u);
}

// Let go after half a second it shoots nothing and goes back to its relaxed picture.
TEST_F(SamostrelTest, ReleasedAfterHalfASecondItShootsNothing) {
    figure({8, 0});
    frames(20);
    Object& crossbow = spawn("samostrel", {0, 3});
    frames(90);
    EXPECT_EQ(look(crossbow), "crossbow_relaxed");
    grab(crossbow);
    frames(2);
    EXPECT_EQ(look(crossbow), "crossbow_drawn");
    frames(28);
    letGo(crossbow.position());
    frames(150);
    EXPECT_TRUE(arrows().empty());
    EXPECT_TRUE(playsOf(crossbow).empty());
    EXPECT_EQ(look(crossbow), "crossbow_relaxed");
}

// Picked up at once after it is made, or let go and picked up again within a second, it
// still shoots once a second: one arrow at 1 s and 2 s after the last pick-up.
TEST_F(SamostrelTest, QuickPickUpsShootOnceASecond) {
    figure({8, 0});
    frames(20);
    Object& crossbow = spawn("samostrel", {0, 3});
    grab(crossbow);
    frames(30);
    letGo(crossbow.position());
    frames(6);
    grab(crossbow);
    runFor(2.1);
    EXPECT_EQ(arrows().size(), 2u);
    EXPECT_EQ(playsOf(crossbow).size(), 2u);
}

// With two figures it turns to the nearer torso, and to the other once that one is gone.
TEST_F(SamostrelTest, ItTurnsToTheNearerTorsoAndFollowsIt) {
    stick& right = figure({6, 0});
    stick& left = figure({-9, 0});
    frames(20);
    Object& crossbow = spawn("samostrel", {0, 3});
    grab(crossbow);
    frames(3);
    EXPECT_LT(offAim(crossbow, torso(right).position() - crossbow.position()), 3.0f);
    world.destroy(&right.object());
    frames(3);
    EXPECT_LT(offAim(crossbow, torso(left).position() - crossbow.position()), 3.0f);
}

// Made mirrored (the bar's mirror switch), it still points its front, the way it looks, at
// the torso and shoots out of it.
TEST_F(SamostrelTest, AMirroredCrossbowShootsTheWayItLooks) {
    stick& s = figure({-8, 0});
    frames(20);
    Object& crossbow = spawn("samostrel", {0, 3});
    crossbow.setLocalScale({-1, 1});
    grab(crossbow);
    runFor(1.1);
    ASSERT_EQ(arrows().size(), 1u);
    const Vec2 toTorso = torso(s).position() - crossbow.position();
    EXPECT_LT(offAim(crossbow, toTorso), 3.0f);
    Object& a = *arrows()[0];
    EXPECT_LT(offAim(a, toTorso), 3.0f);
    EXPECT_LT(offAim(a, a.getComponent<RigidBody>()->velocity()), 3.0f);
    EXPECT_LT(a.position().x, crossbow.position().x);
}

// An arrow hurts by 2 with a cry, standing figure or limp, only in its first 1.5 s.
TEST_F(SamostrelTest, AnArrowHurtsOnlyInItsFirstSecondAndAHalf) {
    for (const bool limp : {false, true}) {
        for (const double age : {0.2, 2.0}) {
            SCOPED_TRACE(std::string(limp ? "limp" : "standing") + ", age " + std::to_string(age));
            stick& s = figure({4, 0});
            frames(20);
            if (limp) s.stayOff();
            frames(30);
            const float health = s.health;
            // An arrow as the crossbow makes it, resting on a stand out of the way until its age.
            Object& a = spawn("arrow", {-4, 8});
            a.getComponent<RigidBody>()->setGravityScale(0);
            a.getComponent<Arrow>()->canMinus = true;
            runFor(age);
            a.getComponent<RigidBody>()->setGravityScale(1);
            a.setPosition(torso(s).position() + Vec2{-1.5f, 0});
            a.getComponent<RigidBody>()->setVelocity({25, 0});
            frames(20);
            // 2 a part it strikes (a glancing arrow may strike two).
            const bool hurts = age < Arrow::kHarmful;
            const float lost = health - s.health;
            EXPECT_EQ(lost > 0, hurts);
            EXPECT_FLOAT_EQ(std::fmod(lost, Arrow::kDamage), 0);
            EXPECT_EQ(!cries(s).empty(), hurts);
            world.destroy(&s.object());
            world.destroy(&a);
            frames(1);
            audio.clearPlays();
        }
    }
}

// Delete-all clears the arrows with everything else in the live-object list.
TEST_F(SamostrelTest, DeleteAllRemovesTheArrows) {
    figure({8, 0});
    frames(20);
    Object& crossbow = spawn("samostrel", {0, 3});
    grab(crossbow);
    runFor(2.1);
    ASSERT_EQ(arrows().size(), 2u);
    Object* button = world.createObject("DeleteAllButton");
    button->addComponent<cameraButton>()->onDeleteAllClick();
    frames(1);
    EXPECT_TRUE(arrows().empty());
}

}  // namespace sb::test
