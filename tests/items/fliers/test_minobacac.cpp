// The mortar's volley: two shells, right then left, a quarter of a second apart, the
// pictures in turn, one step per frame, and ready again a second after it began.
#include <vector>

#include "items/fliers/fliers_fixture.h"
#include "items/fliers/minobacac.h"

namespace sb::test {

class MortarTest : public FliersTest {
protected:
    MortarTest() {
        shell = world.createObject("shell");
        shell->setActive(false);
        shell->addComponent<RigidBody>()->setGravityScale(0);
        world.makeTemplate(*shell);
        Object* o = world.createObject("minobacac(Clone)");
        o->setPosition({2, 1});
        o->addComponent<SpriteRenderer>()->sprite = look("rest");
        mortar = o->addComponent<minobacac>();
        mortar->raketa = shell;
        world.physics().setGravity({0, 0});
    }
    std::vector<Object*> shells() const { return named("shell(Clone)"); }
    const std::string& picture() const { return shownBy(mortar->object()); }

    Object* shell = nullptr;
    minobacac* mortar = nullptr;
};

TEST_F(MortarTest, VolleyFiresRightThenLeftAQuarterSecondApart) {
    mortar->Fire();
    std::vector<std::string> pictures;
    double first = -1, second = -1;
    while (world.time.time() < 1.2) {
        frames(1);
        if (pictures.empty() || pictures.back() != picture()) pictures.push_back(picture());
        if (first < 0 && shells().size() == 1) first = world.time.time();
        if (second < 0 && shells().size() == 2) second = world.time.time();
    }
    EXPECT_NEAR(first, 0.25, 1.5 / 60);
    EXPECT_NEAR(second, 0.5, 1.5 / 60);
    EXPECT_GT(first, 0.25);
    EXPECT_GT(second, 0.5);
    EXPECT_EQ(pictures, (std::vector<std::string>{"rest", "one", "two", "rest"}));
    EXPECT_FALSE(mortar->go);

    const auto fired = shells();
    ASSERT_EQ(fired.size(), 2u);
    // Each made at half a unit to its side and one up, pushed up and out that way.
    for (Object* s : fired) {
        const float side = s->getComponent<RigidBody>()->velocity().x > 0 ? 1.0f : -1.0f;
        EXPECT_GT(s->getComponent<RigidBody>()->velocity().y, 0);
        EXPECT_GT((s->position().x - 2) * side, 0.5f);
    }
    EXPECT_NE(fired[0]->getComponent<RigidBody>()->velocity().x > 0, fired[1]->getComponent<RigidBody>()->velocity().x > 0);
}

// A long frame that makes both shells due fires only the first; the second waits for the
// next frame, and the reset for a later one.
TEST_F(MortarTest, LongFrameFiresOneShellAtATime) {
    mortar->Fire();
    frames(1, 0.2f);
    EXPECT_TRUE(shells().empty());
    frames(1, 0.33f);  // 0.53 s: both due
    EXPECT_EQ(shells().size(), 1u);
    EXPECT_EQ(picture(), "one");
    frames(1, 0.01f);
    EXPECT_EQ(shells().size(), 2u);
    EXPECT_EQ(picture(), "two");
    frames(1, 0.33f);
    EXPECT_TRUE(mortar->go);
    frames(1, 0.2f);  // past 1 s: ready again
    EXPECT_FALSE(mortar->go);
    EXPECT_EQ(picture(), "rest");
    EXPECT_FLOAT_EQ(mortar->timer, 0);
}

TEST_F(MortarTest, FiringAgainDuringAVolleyChangesNothingButAfterItStartsANewOne) {
    mortar->Fire();
    runFor(0.4);
    mortar->Fire();
    runFor(0.7);
    EXPECT_EQ(shells().size(), 2u);
    EXPECT_FALSE(mortar->go);
    mortar->Fire();
    runFor(0.6);
    EXPECT_EQ(shells().size(), 4u);
}

// Pictures missing from the scene controller are logged; the shells still go.
TEST_F(MortarTest, VolleyWithoutItsPicturesStillFires) {
    scene->spritesMinobacacRaketa.clear();
    mortar->Fire();
    runFor(0.6);
    EXPECT_EQ(shells().size(), 2u);
    EXPECT_EQ(picture(), "rest");
    EXPECT_GT(world.faults.total(), 0);
}

}  // namespace sb::test
