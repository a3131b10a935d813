// Blood splashes (sizes, pushes, lifetime) and the figure's rate-limited splash.
#include <set>

#include "game_fixture.h"

namespace sb::test {

// Builds a four-droplet splash template and hands it to the display as its blood object. Two tests
// instantiate that template directly to check sizes, pushes and lifetime; the third lets a figure
// spawn the copies and counts them by name. The size and push checks need a physics step first,
// since a force shows up as velocity only once it has been integrated.
class BloodTest : public GameTest {
protected:
    BloodTest() {
        // The splash template: a root droplet carrying `blood` and three child droplets.
        splash = world.createObject("blood");
        splash->setActive(false);  // as content builds templates: no events, ever
        splash->addComponent<blood>();
        // Index 0 reuses the root, so the droplets sit at x = 0, 0.1, 0.2 and 0.3.
        for (int i = 0; i <= 3; ++i) {
            Object* drop = i == 0 ? splash : world.createObject("drop", splash);
            drop->setLocalPosition(Vec2{0.1f * i, 0});
            drop->addComponent<RigidBody>()->setGravityScale(0);
            drop->addComponent<CircleCollider>()->setRadius(0.1f);
        }
        world.makeTemplate(*splash);
        makeDisplay([&](display& d) {
            d.krvObject = splash;
            d.stickId.emplace_back(world.createObject("template"));
        });
    }
    std::vector<Object*> splashes() const {
        std::vector<Object*> out;
        // The exact match leaves out the template, named "blood", and the child droplets, so each
        // splash counts once.
        for (Object* o : world.objects())
            if (o->name() == "blood(Clone)") out.push_back(o);
        return out;
    }
    Object* splash = nullptr;
};

TEST_F(BloodTest, EveryDropletGetsItsOwnSizeAndPush) {
    Object* copy = world.instantiate(*splash, Placement{Vec2{0, 5}, 0.0f, nullptr, true});
    steps(1);
    auto* b = copy->getComponent<blood>();
    ASSERT_EQ(b->childrens.size(), 4u);
    // A set drops duplicates, so four sizes and eight pushes (four droplets, two axes) prove that
    // no value was shared.
    std::set<float> sizes, pushes;
    for (auto& drop : b->childrens) {
        Object& o = drop->object();
        Vec2 s = o.localScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_GE(s.x, blood::kMinScale);
        EXPECT_LE(s.x, blood::kMaxScale);
        sizes.insert(s.x);
        // One step of a force of at most 150 per axis on a unit mass, no gravity.
        Vec2 v = o.getComponent<RigidBody>()->velocity();
        // Force times step over mass: 150 * 0.02 / 1 = 3 units/s, plus 0.1% for rounding.
        float most = blood::kMaxPush * world.time.fixedDeltaTime() * 1.001f;
        EXPECT_LE(std::abs(v.x), most);
        EXPECT_LE(std::abs(v.y), most);
        EXPECT_GT(v.length(), 0);
        pushes.insert(v.x);
        pushes.insert(v.y);
    }
    EXPECT_EQ(sizes.size(), 4u);
    EXPECT_EQ(pushes.size(), 8u);
}

TEST_F(BloodTest, ASplashRemovesItselfTwoSecondsAfterItWasEnabled) {
    ObjectRef copy = world.instantiate(*splash, Placement{Vec2{0, 5}, 0.0f, nullptr, true});
    ObjectRef idle = world.instantiate(*splash, Placement{Vec2{3, 5}, 0.0f, nullptr, false});
    // The checks at 1.95 s and 2.05 s bracket the two-second lifetime.
    runFor(1.95);
    EXPECT_TRUE(copy);
    runFor(0.1);
    EXPECT_FALSE(copy);
    // An inactive copy never counts down and never scatters.
    runFor(3);
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->getComponent<blood>()->go);
    EXPECT_EQ(idle->getComponent<blood>()->timer, 0);
    EXPECT_EQ(idle->localScale(), (Vec2{1, 1}));
}

TEST_F(BloodTest, FigureMakesOneSplashPerCooldownAndItBlocksDamage) {
    stick* figure = makeFigure({0, 0});
    frames(1);
    figure->createKrvLimit({1, 2});
    // No time has passed since the first call, so the cooldown swallows this one.
    figure->createKrvLimit({1, 2});
    figure->minusHealth(1);
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_EQ(splashes()[0]->position(), (Vec2{1, 2}));
    EXPECT_TRUE(splashes()[0]->activeInHierarchy());
    EXPECT_EQ(figure->health, 10);
    // Long enough to outlast the cooldown, yet far short of two seconds, so the first splash still
    // counts.
    runFor(0.15);
    figure->createKrvLimit({1, 2});
    EXPECT_EQ(splashes().size(), 2u);
    figure->createKrv({1, 2});  // never makes one
    EXPECT_EQ(splashes().size(), 2u);
}

}  // namespace sb::test
