// Grab and drag: the press, the pick of the body under the pointer, the launcher
// selection, the release, the anchor's world box, the bottles' shards and `father`.
#include <set>

#include "scene/sandbox_fixture.h"

namespace sb::test {

using StickPressTest = SandboxTest;

TEST_F(StickPressTest, APressHoldsTheObjectAndHangsItsBodyFromTheAnchorUntilRelease) {
    display& d = makeSandbox();
    Object* box = makeBox("box(Clone)", {2, 1});
    frames(1);

    pointerAt({2.3f, 1.2f}, Press::Down);
    EXPECT_TRUE(held(box));
    EXPECT_EQ(d.pressedInst, box);
    EXPECT_EQ(anchorHinge().connectedBody(), box->getComponent<RigidBody>());

    pointerAt({2.3f, 1.2f}, Press::Up);
    EXPECT_FALSE(held(box));
    EXPECT_EQ(d.pressedInst, nullptr);
    EXPECT_EQ(anchorHinge().connectedBody(), nullptr);
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(StickPressTest, APressWhileTheItemListIsOpenIsIgnoredUntilItCloses) {
    display& d = makeSandbox();
    Object* box = makeBox("box(Clone)", {0, 1});
    d.tank1Button->setActive(true);
    frames(1);

    d.invList->setActive(true);
    pointerAt({0, 1}, Press::Down);
    EXPECT_FALSE(held(box));
    EXPECT_EQ(d.pressedInst, nullptr);
    EXPECT_EQ(anchorHinge().connectedBody(), nullptr);
    EXPECT_TRUE(d.tank1Button->activeSelf());  // not even the launcher buttons were touched
    pointerAt({0, 1}, Press::Up);

    d.invList->setActive(false);
    pointerAt({0, 1}, Press::Down);
    EXPECT_TRUE(held(box));
    EXPECT_EQ(d.pressedInst, box);
}

TEST_F(StickPressTest, PressAndReleaseInOneFrameLeaveItIdleAndTheAnchorFree) {
    display& d = makeSandbox();
    Object* box = makeBox("box(Clone)", {0, 1});
    frames(1);
    pointerAt({0, 1}, Press::Click);
    EXPECT_FALSE(held(box));
    EXPECT_EQ(d.pressedInst, nullptr);
    EXPECT_EQ(anchorHinge().connectedBody(), nullptr);
}

// A press on a collider whose object has no rigid body holds it but drags nothing.
TEST_F(StickPressTest, APressOnABodilessObjectHoldsItAndDragsNothing) {
    display& d = makeSandbox();
    Object* sign = makeBox("sign(Clone)", {0, 1}, /*body=*/false);
    frames(1);
    pointerAt({0, 1}, Press::Down);
    EXPECT_TRUE(held(sign));
    EXPECT_EQ(d.pressedInst, sign);
    EXPECT_EQ(anchorHinge().connectedBody(), nullptr);
}

TEST_F(StickPressTest, LauncherObjectsFillTheirSlotAndShowOnlyTheirButton) {
    struct Case {
        const char* name;
        ObjectRef display::*slot;
        ObjectRef display::*button;
    };
    const Case cases[] = {
        {"tank1(Clone)", &display::globalTank1, &display::tank1Button},
        {"tank2(Clone)", &display::globalTank2, &display::tank2Button},
        {"tank3(Clone)", &display::globalTank3, &display::tank3Button},
        {"tank4(Clone)", &display::globalTank4, &display::tank4Button},
        {"tank5(Clone)", &display::globalTank5, &display::tank5Button},
        {"tank6(Clone)", &display::globalHeli, &display::heliButton},
        {"tank8(Clone)", &display::globalTank8, &display::tank8Button},
        {"zvono(Clone)", &display::globalRing, &display::ringButton},
    };
    display& d = makeSandbox();
    auto shownButtons = [&] {
        std::vector<Object*> out;
        for (ObjectRef* b : {&d.chestButton, &d.ringButton, &d.tank1Button, &d.tank2Button, &d.tank3Button,
                             &d.heliButton, &d.tank4Button, &d.tank5Button, &d.tank8Button})
            if ((*b)->activeSelf()) out.push_back(b->get());
        return out;
    };
    float x = -8;
    for (const Case& c : cases) {
        d.chestButton->setActive(true);  // shown before: any press hides every launcher button
        Object* o = makeBox(c.name, {x, 1});
        frames(1);
        tap({x, 1});
        EXPECT_EQ(d.*c.slot, o) << c.name;
        EXPECT_EQ(shownButtons(), std::vector<Object*>{(d.*c.button).get()}) << c.name;
        x += 2;
    }
    // Something that launches nothing hides them all and fills no slot.
    Object* plain = makeBox("box(Clone)", {x, 1});
    frames(1);
    tap({x, 1});
    EXPECT_TRUE(shownButtons().empty());
    EXPECT_NE(d.globalTank1, plain);
}

// The anchor follows the pointer inside the world box, with real physics dragging the
// held body after it; beyond the box the anchor waits on its edge and the body stays on.
TEST_F(StickPressTest, TheDragStopsAtTheWorldBoxAndTheBodyStaysAttached) {
    makeSandbox();
    Object* box = makeBox("box(Clone)", {0, 1});
    frames(1);
    pointerAt({0, 1}, Press::Down);

    struct Case {
        Vec2 pointer, anchorAt;
    };
    for (Case c : {Case{{60, 40}, {25, 17.76f}}, Case{{-60, -20}, {-25.18f, -5.7f}}}) {
        Vec2 from = anchor->position();
        for (int i = 1; i <= 240; ++i) pointerAt(lerp(from, c.pointer, std::min(1.0f, i / 180.0f)));
        EXPECT_NEAR(anchor->position().x, c.anchorAt.x, 1e-3f);
        EXPECT_NEAR(anchor->position().y, c.anchorAt.y, 1e-3f);
        EXPECT_EQ(anchorHinge().connectedBody(), box->getComponent<RigidBody>());
        EXPECT_TRUE(held(box));
        EXPECT_LT(distance(box->position(), c.anchorAt), 1.0f) << "the box hangs from the anchor";
    }
}

// "bottle1" and "bottle2" break as they appear: 6 or 7 shards of their own kind, gone 7 s later.
TEST_F(StickPressTest, BottlesScatterSixOrSevenOfTheirOwnShardsForSevenSeconds) {
    makeSandbox();
    auto count = [&](const std::string& name) {
        int n = 0;
        for (Object* o : world.objects())
            if (o->name() == name && o->activeInHierarchy() && !o->pendingRemoval()) ++n;
        return n;
    };
    Object* bottle = makeBox("bottle2", {0, 1});
    bottle->setActive(false);
    world.makeTemplate(*bottle);

    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        int before = count("shard2(Clone)");
        Object* copy = world.instantiate(*bottle, Vec2{0, 1}, 0);
        copy->setActive(true);
        int made = count("shard2(Clone)") - before;
        EXPECT_TRUE(made == 6 || made == 7) << made;
        seen.insert(made);
        world.destroy(copy);
        frames(1);
    }
    EXPECT_EQ(seen, (std::set<int>{6, 7}));
    EXPECT_EQ(count("shard1(Clone)"), 0);
    runFor(7.1);
    EXPECT_EQ(count("shard2(Clone)"), 0);

    Object* plain = makeBox("box(Clone)", {0, 1});  // nothing else scatters
    frames(1);
    EXPECT_TRUE(plain->activeInHierarchy());
    EXPECT_EQ(count("shard1(Clone)") + count("shard2(Clone)"), 0);
}

TEST_F(StickPressTest, RemovingAPartTakesItsFatherAlongUnlessTold) {
    makeSandbox();
    for (bool destroyFather : {true, false}) {
        ObjectRef whole = world.createObject("compound");
        Object* part = makeBox("part", {0, 1});
        part->getComponent<stickPress>()->father = whole;
        part->getComponent<stickPress>()->destroyFather = destroyFather;
        frames(1);
        world.destroy(part);
        frames(1);
        EXPECT_EQ(whole == nullptr, destroyFather) << destroyFather;
    }
}

}  // namespace sb::test
