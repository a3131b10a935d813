// Explosive barrels in the shipped content: a chain that goes off hop by hop, and what is
// left of a spent barrel.
#include "items/explosives/bure_explode.h"
#include "items/explosives/explosives_fixture.h"

namespace sb::test {

// A row of barrels 5 apart goes off one by one, 0.2 s of game time per hop; none is armed
// by its own blast. Each explosion slows the game down until the scene controller ends it.
TEST_F(ExplosivesTest, BarrelChainGoesOffHopByHopInSlowMotion) {
    std::vector<Object*> barrels;
    for (int i = 0; i < 3; ++i) barrels.push_back(&spawn("bure2", {5.0f * i, 0.61f}));
    frames(5);
    std::vector<double> wentOff(barrels.size(), -1);
    barrels[0]->getComponent<bureExplode>()->exp = bureExplode::Armed;
    const double armed = world.time.time();
    bool slowSeen = false;
    while (world.time.time() < armed + 1.5) {
        frames(1);
        for (std::size_t i = 0; i < barrels.size(); ++i) {
            if (wentOff[i] >= 0 || !exploded(*barrels[i])) continue;
            wentOff[i] = world.time.time();
            EXPECT_EQ(barrels[i]->getComponent<bureExplode>()->exp, bureExplode::Idle);
            EXPECT_FLOAT_EQ(world.time.timeScale(), 0.25f);
            EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.005f);
            EXPECT_TRUE(scene->slowMotionGo);
            slowSeen = true;
        }
        for (std::size_t i = 0; i < barrels.size(); ++i)  // spent barrels stay idle
            if (wentOff[i] >= 0) {
                EXPECT_EQ(barrels[i]->getComponent<bureExplode>()->exp, bureExplode::Idle);
            }
    }
    ASSERT_TRUE(slowSeen);
    // A barrel armed during the frame the game slowed down also counts that frame's
    // normal-speed time, so a hop may come a frame early.
    const double frame = kFrame + 1e-6;
    EXPECT_NEAR(wentOff[0] - armed, 0.2, kFrame + 1e-6);
    for (std::size_t i = 1; i < barrels.size(); ++i) {
        ASSERT_GE(wentOff[i], 0) << "barrel " << i;
        EXPECT_NEAR(wentOff[i] - wentOff[i - 1], 0.2, frame) << "barrel " << i;
    }
    // The scene controller has put the game back to normal speed by itself.
    EXPECT_FLOAT_EQ(world.time.timeScale(), 1);
    EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.02f);
    EXPECT_EQ(named("explosionBig(Clone)").size(), 0u);
    EXPECT_EQ(playsOf(*barrels[2]).size(), 1u);
}

// The spent barrel stays, hidden, for the length of its sound; its pitch is left alone.
TEST_F(ExplosivesTest, SpentBarrelStaysForItsSound) {
    Object& barrel = spawn("bure2", {0, 0.6f});
    const ObjectRef live(barrel);
    frames(1);
    auto* b = barrel.getComponent<bureExplode>();
    b->explode();  // not while idle
    EXPECT_FALSE(exploded(barrel));
    b->exp = bureExplode::Exploding;
    b->explode();
    ASSERT_TRUE(exploded(barrel));
    ASSERT_EQ(playsOf(barrel).size(), 1u);
    EXPECT_EQ(playsOf(barrel)[0].clip, "barrel_blast");
    EXPECT_FLOAT_EQ(playsOf(barrel)[0].pitch, 1);
    const float length = b->audioClip.clip->length();
    runFor(length - 0.05);
    EXPECT_TRUE(live);
    runFor(0.1);
    EXPECT_FALSE(live);
}

}  // namespace sb::test
