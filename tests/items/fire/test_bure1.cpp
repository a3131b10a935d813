// The burning barrel: two puffs each time its timer passes 0.6 s, scattered about its
// centre; a touch knocks out a standing figure of the first three kinds only.
#include <set>

#include "items/fire/fire_fixture.h"

namespace sb::test {

// Every cycle makes exactly two puffs, more than 0.6 s of game time after the last, at
// most 0.4 to either side and 0.15 above or below the barrel's centre.
TEST_F(FireTest, TheBarrelPuffsTwiceEachTimeItsTimerPassesSixTenths) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        world.time.setTimeScale(scale);
        bure1* barrel = makeBarrel({3, 1});
        std::set<Object*> seen;
        std::vector<double> madeAt;
        const double begin = world.time.time();
        while (world.time.time() < begin + 2.0) {
            frames(1);
            std::vector<Object*> now = puffs();
            int fresh = 0;
            for (Object* p : now) {
                if (!seen.insert(p).second) continue;
                ++fresh;
                // It may have risen by its first frame's step already.
                EXPECT_LE(std::fabs(p->position().x - 3), bure1::kPuffSpread.x + 1e-4f);
                EXPECT_GE(p->position().y, 1 - bure1::kPuffSpread.y - 1e-4f);
                EXPECT_LE(p->position().y, 1 + bure1::kPuffSpread.y + bureDim::kRisePerFrame + 1e-4f);
                EXPECT_EQ(p->rotation(), 0);
            }
            if (fresh == 0) continue;
            EXPECT_EQ(fresh, 2) << "at " << world.time.time();
            madeAt.push_back(world.time.time() - begin);
        }
        ASSERT_EQ(madeAt.size(), 3u);  // at just past 0.6, 1.2 and 1.8 s
        EXPECT_GT(madeAt[0], 0.6);
        for (std::size_t i = 1; i < madeAt.size(); ++i) {
            EXPECT_GT(madeAt[i] - madeAt[i - 1], 0.6 - 1e-4);
            EXPECT_LT(madeAt[i] - madeAt[i - 1], 0.6 + 2 * kFrame * scale + 1e-4);
        }
        world.destroy(&barrel->object());
        runFor(2.1);
        EXPECT_TRUE(puffs().empty());
    }
}

// The test is on the root's name only: the first three kinds are knocked out however they
// touch the barrel, the others never.
TEST_F(FireTest, ATouchKnocksOutAStandingFigureOfTheFirstThreeKindsOnly) {
    struct Case {
        const char* root;
        bool knockedOut;
    };
    const Case cases[] = {{"Stick(Clone)", true},  {"Stick2(Clone)", true},  {"Stick3(Clone)", true},
                          {"Stick4(Clone)", false}, {"Stick5(Clone)", false}, {"Stick6(Clone)", false},
                          {"Stick2", false}};
    world.time.setTimeScale(0.5f);
    bure1* barrel = makeBarrel({0, 1});
    float x = -12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        stick* figure = makeFigure({x += 3, 0}, c.root);
        frames(1);
        const std::size_t before = playsOf(barrel->object()).size();
        barrel->onTriggerEnter(touching(part(*figure, 4)));
        EXPECT_EQ(figure->stay, !c.knockedOut);
        EXPECT_EQ(figure->health, c.knockedOut ? 0 : 10);
        EXPECT_EQ(figure->healthBar->activeSelf(), !c.knockedOut);
        const auto plays = playsOf(barrel->object());
        ASSERT_EQ(plays.size(), before + (c.knockedOut ? 1 : 0));
        if (c.knockedOut) {
            EXPECT_FLOAT_EQ(plays.back().pitch, 1) << "the barrel's sound keeps its pitch";
        }

        // Limp now (or limp by other means): a second touch does nothing more.
        figure->stayOff();
        barrel->onTriggerEnter(touching(part(*figure, 0)));
        EXPECT_EQ(playsOf(barrel->object()).size(), plays.size());
    }
    // A part without a parent, such as a crate, is ignored.
    Object* crate = world.createObject("box(Clone)");
    crate->addComponent<BoxCollider>();
    barrel->onTriggerEnter(touching(*crate));
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(FireTest, AKnockOutPlaysEitherOfTheTwoSounds) {
    bure1* barrel = makeBarrel({0, 1});
    std::set<std::string> heard;
    for (int i = 0; i < 16; ++i) {
        stick* figure = makeFigure({static_cast<float>(i) * 2 - 16, 0}, "Stick3(Clone)");
        barrel->onTriggerEnter(touching(part(*figure, 1)));
    }
    for (const auto& p : playsOf(barrel->object())) heard.insert(p.clip);
    EXPECT_EQ(heard, (std::set<std::string>{"whoosh", "sizzle"}));
}

// Missing content is a counted fault: no puff template, or too few sounds.
TEST_F(FireTest, ABarrelWithoutItsPuffOrSoundsFaultsAndPlayGoesOn) {
    bure1* barrel = makeBarrel({0, 1});
    barrel->dim = ObjectRef{};
    barrel->clip.clear();
    runFor(0.7);
    EXPECT_TRUE(puffs().empty());
    stick* figure = makeFigure({2, 0}, "Stick(Clone)");
    frames(1);
    world.invoke(*barrel, "onTriggerEnter", [&] { barrel->onTriggerEnter(touching(part(*figure, 1))); });
    EXPECT_GE(world.faults.total(), 2);
    EXPECT_TRUE(audio.plays().empty());
    frames(5);
}

}  // namespace sb::test
