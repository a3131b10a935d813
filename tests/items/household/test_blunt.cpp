// The fired crochet hook, the swung items and the cactus, on the scene's figures.
#include <cmath>

#include "figures/stick.h"
#include "household_fixture.h"
#include "items/household/blunt.h"

namespace sb::test {

class BluntTest : public HouseholdTest {
protected:
    // The item meets the part while turning at `spin` degrees per second.
    static void strike(Object* item, Object& part, float spin) {
        Contact c = touching(part);
        c.angularVelocity = spin;
        item->getComponent<Pendrek>()->onCollisionEnter(c);
    }
    // How fast the part moves after the next physics step.
    float speedAfterAStep(Object& part) {
        steps(1);
        return part.getComponent<RigidBody>()->velocity().length();
    }
};

// A hook fired at two figures side by side hurts the first it strikes and not the second.
TEST_F(BluntTest, AFiredHookHurtsTheFirstBodyPartItStrikesOnly) {
    stick& first = figure("Stick(Clone)");
    stick& second = figure("Stick2(Clone)");
    frames(30);
    ASSERT_TRUE(scene->heklicaCopy);
    Object* hook = world.instantiate(*scene->heklicaCopy.get(),
                                     Placement{torso(first).position() + Vec2{-2, 0}, 0, nullptr, true});
    hook->getComponent<Heklica>()->ispaljeno = true;
    hook->getComponent<RigidBody>()->setGravityScale(0);
    hook->getComponent<RigidBody>()->setVelocity({40, 0});
    runFor(0.2);
    EXPECT_FLOAT_EQ(first.health, stick::kFullHealth - Heklica::kDamage);
    ASSERT_EQ(cries(first).size(), 1u);
    EXPECT_FALSE(hook->getComponent<Heklica>()->ispaljeno);
    // Sent on to the next figure, it no longer hurts.
    hook->setPosition(torso(second).position() + Vec2{-1.2f, 0});
    hook->getComponent<RigidBody>()->setVelocity({40, 0});
    runFor(0.2);
    EXPECT_EQ(second.health, stick::kFullHealth);
    EXPECT_TRUE(cries(second).empty());
}

TEST_F(BluntTest, AHookThatWasNotFiredHurtsNobodyAndTheCryKeepsItsPitch) {
    world.time.setTimeScale(0.5f);
    stick& s = figure("Stick3(Clone)");
    Object* hook = make("heklica", {0, 0});
    hook->getComponent<Heklica>()->onCollisionEnter(touching(head(s)));
    EXPECT_EQ(s.health, stick::kFullHealth);
    hook->getComponent<Heklica>()->ispaljeno = true;
    hook->getComponent<Heklica>()->onCollisionEnter(touching(roomFloor()));
    EXPECT_TRUE(hook->getComponent<Heklica>()->ispaljeno) << "the floor is not a body part";
    hook->getComponent<Heklica>()->onCollisionEnter(touching(head(s)));
    ASSERT_EQ(cries(s).size(), 1u);
    EXPECT_FLOAT_EQ(cries(s)[0].pitch, 1.0f) << "the cry without the pitch change";
}

// What a swung item does by its name, to a standing figure.
TEST_F(BluntTest, SwungFastEachItemPushesAndHurtsOrKnocksOutByItsName) {
    struct Case {
        const char* item;
        float health;  // after the strike
        bool stays;
    };
    const Case cases[] = {
        {"pendrek", stick::kFullHealth - Pendrek::kDamage, true},
        {"makaze", stick::kFullHealth - Pendrek::kDamage, true},
        {"sok", 0, false},
        {"pegla", 0, false},
        {"teg", stick::kFullHealth, true},  // a weight with the swing behaviour added: pushes only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Object* item = make(c.item, {3.5f, -3});
        if (!item->getComponent<Pendrek>()) item->addComponent<Pendrek>();
        stick& s = figure("Stick3(Clone)");
        hold(item);
        strike(item, head(s), -600);
        EXPECT_FLOAT_EQ(s.health, c.health);
        EXPECT_EQ(s.stay, c.stays);
        EXPECT_EQ(cries(s).size(), 1u);
        EXPECT_FLOAT_EQ(cries(s)[0].pitch, 1.0f);
        EXPECT_GT(speedAfterAStep(head(s)), 5) << "pushed away from the item";
        EXPECT_GT(head(s).getComponent<RigidBody>()->velocity().x, 0);
        // The scene's figure, standing and whole again for the next item.
        world.destroy(&s.object());
        world.destroy(item);
        frames(1);
        make("Stick3", {5.5f, kFloorTop + 0.02f});
        frames(20);
        audio.clearPlays();
    }
}

TEST_F(BluntTest, ASlowOrLooseItemDoesNothingAndAFastOnePushesALimpFigureWithoutHurtingIt) {
    stick& s = figure("Stick3(Clone)");
    frames(30);
    Object* baton = make("pendrek", {3.5f, -3});
    hold(baton);
    strike(baton, head(s), 450);
    strike(baton, head(s), -450);
    hold(baton, false);
    strike(baton, head(s), 900);
    EXPECT_EQ(s.health, stick::kFullHealth);
    EXPECT_TRUE(cries(s).empty());
    EXPECT_LT(speedAfterAStep(head(s)), 1);

    s.stayOff();
    hold(baton);
    strike(baton, head(s), 900);
    EXPECT_GT(speedAfterAStep(head(s)), 5);
    EXPECT_FALSE(s.stay);
}

// The figure's own cooldown: the push still comes, the cry does not, the blood damage is
// refused by the figure.
TEST_F(BluntTest, AStrikeDuringTheFiguresCooldownPushesWithoutACry) {
    stick& s = figure("Stick3(Clone)");
    frames(30);
    Object* baton = make("pendrek", {3.5f, -3});
    hold(baton);
    s.minusHealth(1);
    ASSERT_FALSE(s.canMinus);
    strike(baton, head(s), 900);
    EXPECT_FLOAT_EQ(s.health, stick::kFullHealth - 1);
    EXPECT_TRUE(cries(s).empty());
    EXPECT_GT(speedAfterAStep(head(s)), 5);
}

// Held by the pointer and swung round into a standing figure, the baton draws blood.
TEST_F(BluntTest, ABatonSwungByThePointerIntoAFigureHurtsIt) {
    stick& s = figure("Stick3(Clone)");
    frames(30);
    Object* baton = make("pendrek", {4.95f, -2.42f});
    const Vec2 grip = baton->transformPoint({-0.45f, 0});
    pointerAt(grip, Press::Down);
    ASSERT_TRUE(held(baton));
    // A quick arc of the hand over the top: the baton trails and comes down on the figure.
    const Vec2 centre = grip + Vec2{0.6f, 0};
    for (int i = 0; i <= 12 && s.health == stick::kFullHealth; ++i) {
        const float a = 3.14159f * (1 - i / 12.0f);
        pointerAt(centre + Vec2{0.6f * std::cos(a), 0.6f * std::sin(a)});
    }
    EXPECT_FLOAT_EQ(s.health, stick::kFullHealth - Pendrek::kDamage);
    EXPECT_GE(cries(s).size(), 1u);
}

TEST_F(BluntTest, TheCactusPricksAStandingFigureAndThrowsThePartAlongItsUp) {
    struct Case {
        float rotation;
        Vec2 direction;
    };
    for (const Case& c : {Case{0, {0, 1}}, Case{90, {-1, 0}}}) {
        SCOPED_TRACE(c.rotation);
        stick& s = figure("Stick3(Clone)");
        frames(30);
        Object* cactus = make("kaktus", {0, -4.6f}, c.rotation);
        cactus->getComponent<Kaktus>()->onCollisionEnter(touching(torso(s)));
        EXPECT_FLOAT_EQ(s.health, stick::kFullHealth - Kaktus::kDamage);
        EXPECT_EQ(cries(s).size(), 1u);
        steps(1);
        const Vec2 v = torso(s).getComponent<RigidBody>()->velocity();
        EXPECT_GT(dot(v, c.direction), 5) << v.x << ", " << v.y;
        // Limp, it is not pricked.
        s.stayOff();
        cactus->getComponent<Kaktus>()->onCollisionEnter(touching(torso(s)));
        EXPECT_EQ(cries(s).size(), 1u);
        world.destroy(&s.object());
        world.destroy(cactus);
        frames(1);
        make("Stick3", {5.5f, kFloorTop + 0.02f});
        audio.clearPlays();
    }
}

// A figure dropped onto a cactus standing on the floor, as a player would.
TEST_F(BluntTest, AFigureDroppedOntoTheCactusIsHurt) {
    stick& s = figure("Stick3(Clone)");
    make("kaktus", {5.5f, kFloorTop + 0.47f});
    frames(1);
    s.object().setPosition({5.5f, -2.5f});
    runFor(1.0);
    EXPECT_LT(s.health, stick::kFullHealth);
    EXPECT_GE(cries(s).size(), 1u);
}

}  // namespace sb::test
