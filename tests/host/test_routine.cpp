// Timed routines: game-time waits, and stopping with the object.
#include "fixture.h"

namespace sb::test {

// Runs a coroutine on a component and watches how far it got: stage is 0 before it starts, 1 while
// it waits and 2 once it has resumed. The tests step the world frame by frame, and change the time
// scale or the owner's state between start and resumption.
struct Waiter : Component {
    int stage = 0;
    double resumedAt = -1;
    Routine WaitAndMark(float seconds) {
        stage = 1;
        co_await wait(seconds);
        stage = 2;
        resumedAt = time().time();
    }
};

class Routines : public HostTest {
protected:
    Routines() { types().add<Waiter>("Waiter"); }
};

TEST_F(Routines, StartingRunsToTheFirstWait) {
    auto* w = world.createObject("w")->addComponent<Waiter>();
    w->WaitAndMark(0.1f);
    EXPECT_EQ(w->stage, 1);
}

// The same wait takes longer in real time at a lower time scale.
TEST_F(Routines, WaitsCountGameTime) {
    // At scale 0.25, 23 frames add up to 5.75 frames of game time, and the two further frames
    // below bring it to 6.25, so the wait must end in between.
    struct Case { float scale; int framesBefore; };
    for (Case c : {Case{1.0f, 5}, Case{0.25f, 23}}) {
        // A world for each case, so that neither the clock nor the time scale carries over.
        World w(1);
        w.time.setTimeScale(c.scale);
        auto* waiter = w.createObject("w")->addComponent<Waiter>();
        waiter->WaitAndMark(0.1f);
        for (int i = 0; i < c.framesBefore; ++i) w.frame(kFrame);  // game time still under 0.1 s
        EXPECT_EQ(waiter->stage, 1) << "scale " << c.scale;
        for (int i = 0; i < 2; ++i) w.frame(kFrame);
        EXPECT_EQ(waiter->stage, 2) << "scale " << c.scale;
        EXPECT_GE(waiter->resumedAt, 0.1 - 1e-6);
    }
}

TEST_F(Routines, StopWithRemovalAndDeactivationButNotWithDisabling) {
    Object* removed = world.createObject("removed");
    Object* hidden = world.createObject("hidden");
    Object* disabled = world.createObject("disabled");
    auto* a = removed->addComponent<Waiter>();
    auto* b = hidden->addComponent<Waiter>();
    auto* c = disabled->addComponent<Waiter>();
    a->WaitAndMark(0.05f);
    b->WaitAndMark(0.05f);
    c->WaitAndMark(0.05f);
    world.destroy(removed);
    hidden->setActive(false);
    c->setEnabled(false);
    frames(1);
    // Only the disabled component's routine is left after one frame.
    EXPECT_EQ(world.routines.liveCount(), 1u);
    frames(10);
    EXPECT_EQ(b->stage, 1);  // reactivating does not bring it back
    hidden->setActive(true);
    frames(10);
    EXPECT_EQ(b->stage, 1);
    EXPECT_EQ(c->stage, 2);
}

TEST_F(Routines, NeverStartOnAnInactiveObject) {
    Object* o = world.createObject("o");
    auto* w = o->addComponent<Waiter>();
    o->setActive(false);
    w->WaitAndMark(0.01f);
    // Not even the statements before the first wait ran, or stage would be 1.
    EXPECT_EQ(w->stage, 0);
}

}  // namespace sb::test
