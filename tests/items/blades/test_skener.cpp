// The scanner: its belt carries every body part touching it into its mouth at 6 units a
// second, and its trigger tears a figure apart once, only the joints of the even entries
// of `childrens`, throwing those entries about; blood, the cry on its first sound source
// and the beep on its second.
#include <cmath>
#include <set>

#include "items/blades/blades_fixture.h"
#include "items/blades/skener.h"

namespace sb::test {

class SkenerTest : public BladesTest {
protected:
    SkenerTest() {
        Object* o = world.createObject("skener(Clone)");
        o->setActive(false);
        o->addComponent<AudioSource>();
        o->addComponent<AudioSource>()->clip = clip("beep");
        scanner = o->addComponent<Skener>();
        o->setActive(true);
    }
    AudioSource& source(std::size_t i) { return *scanner->aSource.at(i); }
    Skener* scanner = nullptr;
};

TEST_F(SkenerTest, FillsItsSoundSourcesWhenCreated) {
    ASSERT_EQ(scanner->aSource.size(), 2u);
    EXPECT_EQ(source(1).clip.name, "beep");
    // A copy made from it fills its own, whatever the original held.
    Object* copy = world.instantiate(scanner->object(), Placement{Vec2{5, 0}, 0.0f, nullptr, true});
    auto& filled = copy->getComponent<Skener>()->aSource;
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(&filled[0]->object(), copy);
    EXPECT_EQ(&filled[1]->object(), copy);
}

TEST_F(SkenerTest, TheBeltCarriesBodyPartsIntoItsMouthButNotBoxes) {
    stick& figure = *looseFigure(1, {3, 0});
    RigidBody& rb = *body(figure, 0);
    rb.setVelocity({2, -3});
    scanner->onCollisionStay(touching(part(figure, 0)));
    EXPECT_EQ(rb.velocity().x, -Skener::kBelt);
    EXPECT_EQ(rb.velocity().y, -3);  // the fall goes on

    Object* box = world.createObject("box");
    box->addComponent<BoxCollider>();
    box->addComponent<RigidBody>()->setVelocity({2, 0});
    scanner->onCollisionStay(touching(*box));
    EXPECT_EQ(box->getComponent<RigidBody>()->velocity().x, 2);

    // Mirrored, its mouth and its belt face the other way.
    scanner->object().setLocalScale({-1, 1});
    scanner->onCollisionStay(touching(part(figure, 0)));
    EXPECT_EQ(rb.velocity().x, Skener::kBelt);
}

// A limp figure is torn as a standing one would be: entries 0, 2, 4, 6, 8 and 10 lose
// their joints, the odd entries keep theirs.
TEST_F(SkenerTest, TearsOnlyTheEvenEntriesOfAFigureOnce) {
    for (bool standing : {true, false}) {
        stick& figure = *makeFigure({standing ? 3.0f : 8.0f, 0});
        frames(1);
        if (!standing) figure.stayOff();
        audio.clearPlays();
        scanner->onTriggerEnter(touching(part(figure, 9), true));
        EXPECT_FALSE(figure.stay);
        EXPECT_FALSE(figure.joint);
        EXPECT_TRUE(figure.timer);
        scanner->onTriggerEnter(touching(part(figure, 4), true));  // already torn: nothing more
        frames(1);
        EXPECT_EQ(jointed(figure), (std::vector<int>{3, 5, 7, 9}));  // entry 1, the torso, never had one
        EXPECT_EQ(playsOf(scanner->object()).size(), 2u);  // one cry, one beep
    }
    EXPECT_EQ(splashes().size(), 2u);
}

TEST_F(SkenerTest, ThrowsTheEvenEntriesAndCriesThenBeeps) {
    stick& figure = *looseFigure(11, {3, 0});
    steps(1);
    scanner->onTriggerEnter(touching(part(figure, 3), true));
    steps(1);
    const std::set<float> across = {-2000, -1000, 0, 1000}, up = {0, 1000, 2000};
    for (int i = 0; i < 11; ++i) {
        Vec2 f = forceOf(body(figure, i)->velocity());
        if (i % 2) {
            EXPECT_EQ(f.length(), 0) << i;
            continue;
        }
        EXPECT_TRUE(across.count(std::round(f.x))) << i << ": " << f.x;
        EXPECT_TRUE(up.count(std::round(f.y))) << i << ": " << f.y;
    }
    ASSERT_EQ(splashes().size(), 1u);
    EXPECT_NEAR((splashes()[0]->position() - part(figure, 3).position()).length(), 0, 0.01f);
    auto plays = playsOf(scanner->object());
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].clip == "cry1" || plays[0].clip == "cry2") << plays[0].clip;
    EXPECT_EQ(plays[1].clip, "beep");
}

}  // namespace sb::test
