// Flames: 2 points with a cry for a standing figure in them, one 0.4 s cooldown for the
// whole fire, with real physics; limp figures and things that are not body parts are left
// alone. (A figure asleep in the fire still burns: the campfire content test.)
#include <algorithm>

#include "items/fire/fire_fixture.h"

namespace sb::test {

namespace {
// When each figure lost health, sampled every frame.
struct Burns {
    std::vector<double> at;
    float lost = 0;
};
}  // namespace

class BureFireTest : public FireTest {
protected:
    // Runs `seconds` and notes every frame in which one of `figures` lost health.
    Burns watch(const std::vector<stick*>& figures, double seconds) {
        Burns b;
        std::vector<float> last;
        for (stick* f : figures) last.push_back(f->health);
        const double until = world.time.time() + seconds;
        while (world.time.time() < until - 1e-6) {
            frames(1);
            for (std::size_t i = 0; i < figures.size(); ++i) {
                if (figures[i]->health == last[i]) continue;
                EXPECT_FLOAT_EQ(last[i] - figures[i]->health, bureFire::kBurn);
                b.lost += last[i] - figures[i]->health;
                b.at.push_back(world.time.time());
                last[i] = figures[i]->health;
            }
        }
        return b;
    }
    static void expectApart(const Burns& b, double gap) {
        for (std::size_t i = 1; i < b.at.size(); ++i) EXPECT_GE(b.at[i] - b.at[i - 1], gap - 1e-4) << "burn " << i;
    }
};

// Two figures standing in one fire for 2 s lose 10 to 12 points between them, and never
// two burns come within 0.4 s of game time, in slow motion too.
TEST_F(BureFireTest, TwoFiguresInOneFireShareItsCooldown) {
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        world.time.setTimeScale(scale);
        world.time.setFixedDeltaTime(0.02f * scale);
        stick* a = makeFigure({-0.5f, 0});
        stick* b = makeFigure({0.5f, 0});
        bureFire* fire = makeFire({0, 0}, {2.5f, 1});
        const Burns burns = watch({a, b}, 2.0);
        EXPECT_GE(burns.lost, 10);
        EXPECT_LE(burns.lost, 12);
        expectApart(burns, bureFire::kCooldown);
        EXPECT_EQ(cries(*a).size() + cries(*b).size(), burns.at.size());
        for (Object* o : {&a->object(), &b->object(), &fire->object()}) world.destroy(o);
        frames(1);
    }
}

// Nothing but a standing figure's body part burns; a limp figure does not even cry.
TEST_F(BureFireTest, OnlyAStandingFiguresBodyPartsBurn) {
    bureFire* fire = makeFire({0, 0}, {2.5f, 1});
    stick* limp = makeFigure({-4, 0});
    limp->stayOff();
    stick* standing = makeFigure({4, 0});
    Object* crate = world.createObject("crate", &standing->object());  // under a figure, but not a part
    crate->setTag("item");
    crate->addComponent<BoxCollider>();
    frames(1);
    fire->onTriggerStay(touching(part(*limp, 8)));
    fire->onTriggerStay(touching(*crate));
    EXPECT_FALSE(fire->col);
    EXPECT_TRUE(cries(*limp).empty());
    EXPECT_TRUE(cries(*standing).empty());
    EXPECT_EQ(standing->health, 10);
    fire->onTriggerStay(touching(part(*standing, 0)));
    EXPECT_TRUE(fire->col);
    EXPECT_EQ(standing->health, 8);
    EXPECT_EQ(cries(*standing).size(), 1u);
}

// The cooldown counts game time, and a fire switched off in the middle of it burns again
// when it is switched back on.
TEST_F(BureFireTest, TheCooldownCountsGameTimeAndOpensWhenTheFireIsSwitchedOn) {
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        world.time.setTimeScale(scale);
        bureFire* fire = makeFire({0, 5}, {1, 1});
        stick* figure = makeFigure({3, 0});
        figure->health = 100;
        frames(1);
        auto burn = [&] { fire->onTriggerStay(touching(part(*figure, 1))); };
        burn();
        EXPECT_TRUE(fire->col);
        runFor(0.38);
        burn();
        EXPECT_EQ(figure->health, 98);
        runFor(0.04);
        EXPECT_FALSE(fire->col);
        burn();
        EXPECT_EQ(figure->health, 96);

        fire->object().setActive(false);
        frames(1);
        fire->object().setActive(true);
        EXPECT_FALSE(fire->col);
        runFor(0.2);
        burn();
        EXPECT_EQ(figure->health, 94);
        world.destroy(&figure->object());
        world.destroy(&fire->object());
        frames(1);
    }
}

}  // namespace sb::test
