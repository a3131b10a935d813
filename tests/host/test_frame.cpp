// The frame order, removal timing and faults at event boundaries.
#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"

namespace sb::test {

std::vector<std::string> journal;

struct Recorder : Component {
    std::string label;
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".onEnable"); }
    void start() override { journal.push_back(label + ".start"); }
    void fixedUpdate() override { journal.push_back(label + ".fixedUpdate"); }
    void update() override {
        journal.push_back(label + ".update");
        if (routineOnce) {
            routineOnce = false;
            Tick();
        }
    }
    void onDisable() override { journal.push_back(label + ".onDisable"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
    Routine Tick() {
        co_await waitForFrame();
        journal.push_back(label + ".routine");
    }
    bool routineOnce = true;
};

struct Thrower : Component {
    int updates = 0;
    void update() override {
        ++updates;
        throw Fault("missing rigid body");
    }
};

class FrameOrder : public HostTest {
protected:
    FrameOrder() {
        types().add<Recorder>("Recorder").field("label", &Recorder::label);
        types().add<Thrower>("Thrower");
        journal.clear();
    }
};

TEST_F(FrameOrder, EventsRunInTheHostOrder) {
    Object* o = world.createObject("a");
    o->addComponent<Recorder>()->label = "r";
    EXPECT_EQ(journal, (std::vector<std::string>{".awake", ".onEnable"}));  // label set after add
    journal.clear();
    // Two frames of 0.02 s: one fixed step each. Start comes before the first fixed step.
    world.frame(0.02f);
    world.frame(0.02f);
    // The routine started in the first update waits for the next frame's routine pass,
    // which comes after that frame's updates.
    std::vector<std::string> expected = {"r.start", "r.fixedUpdate", "r.update",
                                         "r.fixedUpdate", "r.update", "r.routine"};
    EXPECT_EQ(journal, expected);
}

TEST_F(FrameOrder, RemovalTakesEffectAtTheEndOfTheFrame) {
    Object* victim = world.createObject("victim");
    victim->addComponent<Recorder>()->label = "v";
    Object* child = world.createObject("child", victim);
    ObjectRef ref(victim), childRef(child);
    world.frame(kFrame);
    journal.clear();

    world.destroy(victim);
    // Later code in the same frame still finds it.
    EXPECT_EQ(world.findByName("victim"), victim);
    EXPECT_TRUE(ref);
    world.frame(kFrame);
    // Gone the next frame, with its children; handles read as empty and equal none.
    EXPECT_EQ(world.findByName("victim"), nullptr);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(journal.back(), "v.onDestroy");
    EXPECT_THROW(ref->name(), Fault);
}

TEST_F(FrameOrder, TimedRemovalCountsGameTime) {
    Object* o = world.createObject("later");
    ObjectRef ref(o);
    world.time.setTimeScale(0.5f);
    world.destroy(o, 1.0f);
    frames(119);  // 119 frames at half speed: 0.99 s of game time
    EXPECT_TRUE(ref);
    frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(FrameOrder, AFaultIsLoggedOnceCountedAndTheFrameGoesOn) {
    Object* o = world.createObject("broken");
    auto* t = o->addComponent<Thrower>();
    auto* r = world.createObject("after")->addComponent<Recorder>();
    r->label = "after";
    frames(3);
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.update"), 3);
    ASSERT_EQ(world.faults.entries().size(), 1u);
    EXPECT_EQ(world.faults.entries()[0].where, "broken Thrower.update: missing rigid body");
    EXPECT_EQ(world.faults.entries()[0].count, 3);
}

TEST_F(FrameOrder, DisabledComponentsAndInactiveObjectsGetNoEvents) {
    Object* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    r->label = "r";
    r->routineOnce = false;
    frames(1);
    journal.clear();
    r->setEnabled(false);
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.onDisable"}));
    journal.clear();
    r->setEnabled(true);
    o->setActive(false);
    frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.onEnable", "r.onDisable"}));
}

// Start waits for a component that is switched off before it ran, comes once it is on
// again, and comes once however often it was switched on and off meanwhile.
TEST_F(FrameOrder, StartComesOnceWhenAComponentSwitchedOffBeforeItIsOnAgain) {
    Object* o = world.createObject("o");
    auto* r = o->addComponent<Recorder>();
    r->label = "r";
    r->routineOnce = false;
    r->setEnabled(false);
    frames(2);
    o->setActive(false);
    r->setEnabled(true);
    o->setActive(true);
    o->setActive(false);
    o->setActive(true);
    journal.clear();
    frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.start"), 1);
    EXPECT_EQ(journal.front(), "r.start");
}

TEST_F(FrameOrder, FixedStepsFollowTheScaledFrameTime) {
    Object* o = world.createObject("o");
    o->addComponent<Recorder>()->label = "r";
    world.time.setTimeScale(0.25f);
    world.time.setFixedDeltaTime(0.005f);
    journal.clear();
    frames(60);  // 0.25 s of game time = 50 steps of 0.005 s
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.fixedUpdate"), 50);
    EXPECT_NEAR(world.time.time(), 0.25, 1e-5);
}

TEST_F(FrameOrder, TheFrameTimeIsCapped) {
    world.frame(5.0f);
    EXPECT_NEAR(world.time.deltaTime(), 1.0f / 3.0f, 1e-6);
    world.frame(std::nanf(""));
    EXPECT_EQ(world.time.deltaTime(), 0.0f);
}

}  // namespace sb::test

namespace sb::test {

// Removal handlers that look around and make new objects while many others are removed
// in the same frame (the delete-all case) see only live objects.
struct Mourner : Component {
    static inline int seen = 0;
    void onDestroy() override {
        seen = static_cast<int>(world().findComponents<Mourner>().size());
        world().createObject("wreath");
    }
};

// A type whose update acts only on a press or release of the pointer is called in those
// frames alone, in its place among the others.
struct PointerEdgeCounter : Component {
    int updates = 0;
    void update() override {
        ++updates;
        journal.push_back("edges.update");
    }
};

TEST_F(FrameOrder, UpdatesOnPointerEdgesComeOnlyInFramesWithAPressOrARelease) {
    types().add<PointerEdgeCounter>("PointerEdgeCounter").updatesOnPointerEdges();
    world.createObject("before")->addComponent<Recorder>()->label = "before";
    auto* edges = world.createObject("edges")->addComponent<PointerEdgeCounter>();
    world.createObject("every")->addComponent<Recorder>()->label = "every";
    auto frame = [&] {
        world.frame(0.02f);
        world.input.beginFrame();
    };
    frame();
    frame();
    world.input.pressPointer({10, 10});
    journal.clear();
    frame();
    std::erase_if(journal, [](const std::string& e) { return !e.ends_with(".update"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"before.update", "edges.update", "every.update"}));
    frame();  // held, neither pressed nor released
    world.input.releasePointer({10, 10});
    frame();
    world.input.pressPointer({10, 10});
    world.input.releasePointer({10, 10});  // a tap within one frame
    frame();
    frame();
    EXPECT_EQ(edges->updates, 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "every.update"), 5) << "in the frames since the press";
}

TEST_F(FrameOrder, MassRemovalWithHandlersThatLookAround) {
    types().add<Mourner>("Mourner");
    std::vector<ObjectRef> all;
    for (int i = 0; i < 200; ++i) {
        Object* o = world.createObject("m");
        o->addComponent<Mourner>();
        world.createObject("part", o)->addComponent<Recorder>();
        all.emplace_back(o);
    }
    for (auto& r : all) world.destroy(r.get());
    frames(1);
    EXPECT_EQ(Mourner::seen, 0);  // the last handler finds no Mourner left
    EXPECT_EQ(world.findComponents<Mourner>().size(), 0u);
    EXPECT_EQ(world.objects().size(), 200u);  // the wreaths
    frames(1);
}

// One removal among many leaves the world's lists as they are until enough have gone (a
// bullet among hundreds of things): every search and the frame's handlers pass over it
// meanwhile, and its slot can be taken by something new at once.
TEST_F(FrameOrder, ARemovedObjectIsPassedOverBeforeTheListsAreCompacted) {
    std::vector<Recorder*> crowd;
    for (int i = 0; i < 100; ++i) {
        Object* o = world.createObject("crowd");
        o->setTag("crowd");
        crowd.push_back(o->addComponent<Recorder>());
        crowd.back()->label = "crowd";
    }
    Object* victim = world.createObject("victim");
    victim->setTag("crowd");
    Ref<Recorder> victimsRecorder = victim->addComponent<Recorder>();
    victimsRecorder->label = "victim";
    const ObjectRef victimRef(victim);
    frames(1);
    world.destroy(victim);
    frames(1);
    journal.clear();
    Object* newcomer = world.createObject("newcomer");  // may take the victim's slot
    newcomer->addComponent<Recorder>()->label = "newcomer";
    frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.fixedUpdate"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "newcomer.update"), 2);
    EXPECT_EQ(world.findByName("victim"), nullptr);
    // Handles to the removed pair read empty, the slots' new holders notwithstanding.
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(victimsRecorder);
    EXPECT_EQ(world.findWithTag("crowd").size(), 100u);
    EXPECT_EQ(world.findComponents<Recorder>().size(), 101u);
    EXPECT_EQ(world.objects().size(), 101u);
}

// Removing a sixteenth of the world at once frees the removed objects and components at the
// end of the frame. Handles that had found them read empty from then on without reading
// freed memory (the sanitizer build would say), also when new ones take their slots;
// handles to the rest find theirs again.
TEST_F(FrameOrder, HandlesOutliveTheFreeingOfWhatWasRemoved) {
    std::vector<ObjectRef> objects;
    std::vector<Ref<Recorder>> recorders;
    for (int i = 0; i < 100; ++i) {
        Object* o = world.createObject(i % 2 ? "stays" : "goes");
        recorders.emplace_back(o->addComponent<Recorder>());
        objects.emplace_back(o);
    }
    frames(1);
    for (auto& r : objects) ASSERT_TRUE(r);  // each has found its object
    for (auto& r : recorders) ASSERT_TRUE(r);
    const std::vector<ObjectRef> unresolved = objects;  // copies, resolved only after the freeing
    for (auto& r : objects)
        if (r->name() == "goes") world.destroy(r.get());
    frames(1);
    for (int i = 0; i < 60; ++i) world.createObject("newcomer")->addComponent<Recorder>();
    frames(1);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const bool stays = i % 2 == 1;
        EXPECT_EQ(static_cast<bool>(objects[i]), stays) << i;
        EXPECT_EQ(static_cast<bool>(recorders[i]), stays) << i;
        EXPECT_EQ(static_cast<bool>(unresolved[i]), stays) << i;
        if (stays) {
            EXPECT_EQ(recorders[i]->object().name(), "stays");
        }
    }
    EXPECT_EQ(world.findComponents<Recorder>().size(), 110u);
}

struct Part : Component {};

// A kept component is the one the object's lookup gives: none until there is one, then
// the first, and once that has gone the next.
TEST_F(FrameOrder, AKeptComponentIsLookedForUntilFoundAndAgainOnceItHasGone) {
    types().add<Part>("Part");
    Object* o = world.createObject("keeper");
    const Recorder& owner = *o->addComponent<Recorder>();
    KeptComponent<Part> kept;
    EXPECT_EQ(kept.of(owner), nullptr);
    Part* first = o->addComponent<Part>();
    EXPECT_EQ(kept.of(owner), first);
    Part* second = o->addComponent<Part>();
    EXPECT_EQ(kept.of(owner), first);
    world.destroy(first);
    frames(1);
    EXPECT_EQ(kept.of(owner), second);
    EXPECT_EQ(kept.of(owner), o->getComponent<Part>());
}

}  // namespace sb::test
