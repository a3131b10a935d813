// Weight plates go onto the bar one at a time, four at most.
#include "household_fixture.h"
#include "items/household/teg.h"

namespace sb::test {

class TegTest : public HouseholdTest {
protected:
    // A held weight let fall onto the bar lying on the floor.
    ObjectRef dropHeldWeight(Object& bar) {
        ObjectRef weight = make("teg", bar.position() + Vec2{0, 0.5f});
        hold(weight.get());
        runFor(0.5);
        return weight;
    }
    static int platesOn(const Object& bar) {
        int n = 0;
        for (std::size_t i = 0; i < Teg::kPlates; ++i) n += bar.child(i)->activeSelf();
        return n;
    }
};

TEST_F(TegTest, HeldWeightsLoadTheBarInOrderAndAFifthStaysWhereItIs) {
    Object* bar = make("sipka", {0, kFloorTop + 0.06f});
    frames(10);
    ASSERT_EQ(platesOn(*bar), 0);
    for (int loaded = 1; loaded <= Teg::kPlates; ++loaded) {
        SCOPED_TRACE(loaded);
        ObjectRef weight = dropHeldWeight(*bar);
        EXPECT_TRUE(gone(weight));
        EXPECT_EQ(platesOn(*bar), loaded);
        EXPECT_TRUE(bar->child(static_cast<std::size_t>(loaded - 1))->activeSelf()) << "the first free plate";
    }
    ObjectRef fifth = dropHeldWeight(*bar);
    EXPECT_FALSE(gone(fifth));
    EXPECT_EQ(platesOn(*bar), Teg::kPlates);
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(TegTest, ALooseWeightOrAnotherObjectLoadsNothing) {
    Object* bar = make("sipka", {0, kFloorTop + 0.06f});
    Object* box = make("box", {3, kFloorTop + 0.6f});
    frames(10);
    ObjectRef loose = make("teg", bar->position() + Vec2{0, 0.5f});
    ObjectRef held = make("teg", box->position() + Vec2{0, 0.9f});
    hold(held.get());
    runFor(0.5);
    EXPECT_EQ(platesOn(*bar), 0);
    EXPECT_FALSE(gone(loose));
    EXPECT_FALSE(gone(held));
}

// Touching the bar with two colliders in one step still loads one plate.
TEST_F(TegTest, OneWeightLoadsOnePlateEvenOnTwoContactsAtOnce) {
    Object* bar = make("sipka", {0, kFloorTop + 0.06f});
    Object* weight = make("teg", {0, 0});
    hold(weight);
    weight->getComponent<Teg>()->onCollisionEnter(touching(*bar));
    weight->getComponent<Teg>()->onCollisionEnter(touching(*bar));
    EXPECT_EQ(platesOn(*bar), 1);
}

}  // namespace sb::test
