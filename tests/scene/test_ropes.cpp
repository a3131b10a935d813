// Ropes: tie and cut picks through real presses, the tool's mode cycle, and the upkeep.
#include "frontend/render/line_renderer.h"
#include "frontend/ui/graphics.h"
#include "scene/sandbox_fixture.h"
#include "ui/camera_button.h"

namespace sb::test {

class RopeTest : public SandboxTest {
protected:
    RopeTest() {
        d = &makeSandbox();
        a = makeBox("A", {-4, 1});
        b = makeBox("B", {0, 1});
        c = makeBox("C", {4, 1});
        frames(1);
    }
    std::vector<std::pair<Object*, Object*>> ropes() const {
        std::vector<std::pair<Object*, Object*>> out;
        for (std::size_t i = 0; i < d->ropeList.size(); ++i)
            out.emplace_back(d->ropeList[i].get(), d->ropeList2[i].get());
        return out;
    }
    static DistanceJoint* joint(const Object* o) { return o->getComponent<DistanceJoint>(); }
    void tieWith(Object* from, Object* to) {
        d->ropeMode = 1;
        tap(from->position());
        tap(to->position());
    }

    display* d = nullptr;
    ObjectRef a, b, c;
};

TEST_F(RopeTest, TieModeTiesTheFirstPickToTheSecondWithASlackWhiteLine) {
    d->ropeMode = 1;
    tap(a->position());
    tap(a->position());  // the first pick again changes nothing
    EXPECT_EQ(d->preesedInstRope1, a);
    tap(b->position());

    EXPECT_EQ(ropes(), (std::vector<std::pair<Object*, Object*>>{{a.get(), b.get()}}));
    EXPECT_EQ(d->preesedInstRope1, nullptr);
    EXPECT_EQ(d->preesedInstRope2, nullptr);
    DistanceJoint* j = joint(a.get());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->connectedBody(), b->getComponent<RigidBody>());
    EXPECT_TRUE(j->maxDistanceOnly());
    EXPECT_TRUE(j->enableCollision());
    EXPECT_EQ(j->anchor(), (Vec2{0, 0}));
    EXPECT_EQ(j->connectedAnchor(), (Vec2{0, 0}));
    EXPECT_EQ(joint(b.get()), nullptr);

    LineRenderer* line = a->getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->sortingLayer, SortingLayer::Ui);
    EXPECT_EQ(line->order, 50);
    EXPECT_EQ(line->startWidth, 0.05f);
    EXPECT_EQ(line->endWidth, 0.05f);
    EXPECT_EQ(line->startColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(line->endColor, (Color{1, 1, 1, 1}));

    // Slack up to the length it was tied with: pulled apart, B stops at that distance.
    const float length = distance(a->position(), b->position());
    b->getComponent<RigidBody>()->setVelocity({40, 0});
    steps(5);
    EXPECT_LT(distance(a->position(), b->position()), length + 0.05f);
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(RopeTest, TheLineFollowsItsEnds) {
    tieWith(a.get(), b.get());
    floor();
    for (Object* o : {a.get(), b.get()}) o->getComponent<RigidBody>()->setVelocity({3, 6});
    frames(30);
    LineRenderer* line = a->getComponent<LineRenderer>();
    auto worldPoint = [](const ObjectRef& space, Vec2 p) { return space ? space->transformPoint(p) : p; };
    EXPECT_LT(distance(worldPoint(line->startObject, line->getPosition(0)), a->position()), 1e-4f);
    EXPECT_LT(distance(worldPoint(line->endObject, line->getPosition(1)), b->position()), 1e-4f);
}

TEST_F(RopeTest, AFirstPickThatAlreadyHoldsARopeCancelsTheTie) {
    tieWith(a.get(), c.get());
    tap(a->position());
    tap(b->position());
    EXPECT_EQ(ropes(), (std::vector<std::pair<Object*, Object*>>{{a.get(), c.get()}}));
    EXPECT_EQ(d->preesedInstRope1, nullptr);
    EXPECT_EQ(d->preesedInstRope2, nullptr);
    EXPECT_EQ(joint(a.get())->connectedBody(), c->getComponent<RigidBody>());
    EXPECT_EQ(joint(b.get()), nullptr);
}

TEST_F(RopeTest, OneCutPressCutsEveryRopeEndingThere) {
    struct Case {
        const char* what;
        std::vector<std::pair<ObjectRef*, ObjectRef*>> tied;
        ObjectRef* pressed;
        std::vector<std::pair<ObjectRef*, ObjectRef*>> left;
    };
    const Case cases[] = {
        {"a shared second end", {{&a, &b}, {&c, &b}}, &b, {}},
        {"the first end", {{&a, &b}, {&c, &b}}, &a, {{&c, &b}}},
        // B is the second end of one rope and the first of another: each rope's own
        // joint and line go, on the end that carries them.
        {"both ends at once", {{&a, &b}, {&b, &c}}, &b, {}},
        {"nothing there", {{&a, &b}}, &c, {{&a, &b}}},
    };
    for (const Case& k : cases) {
        for (auto& [first, second] : k.tied) tieWith(first->get(), second->get());
        d->ropeMode = 2;
        tap((*k.pressed)->position());
        frames(1);

        std::vector<std::pair<Object*, Object*>> expected;
        for (auto& [first, second] : k.left) expected.emplace_back(first->get(), second->get());
        EXPECT_EQ(ropes(), expected) << k.what;
        for (ObjectRef* o : {&a, &b, &c}) {
            bool carries = false;
            for (auto& [first, second] : k.left) carries |= first == o;
            EXPECT_EQ(joint(o->get()) != nullptr, carries) << k.what << ": joint on " << (*o)->name();
            EXPECT_EQ((*o)->getComponent<LineRenderer>() != nullptr, carries) << k.what << ": line on " << (*o)->name();
        }
        // Start the next case with no ropes.
        d->ropeMode = 2;
        for (ObjectRef* o : {&a, &b, &c}) tap((*o)->position());
        frames(1);
        ASSERT_TRUE(ropes().empty()) << k.what;
    }
}

// The upkeep drops a rope whose end went; the surviving first end keeps its joint, now
// with nothing connected, and loses its line.
TEST_F(RopeTest, RemovingTheSecondEndDropsTheRopeButNotTheFirstEndsJoint) {
    tieWith(a.get(), b.get());
    world.destroy(b.get());
    frames(1);  // removed at the end of this frame
    frames(1);  // the upkeep sees it
    EXPECT_TRUE(ropes().empty());
    EXPECT_EQ(a->getComponent<LineRenderer>(), nullptr);
    ASSERT_NE(joint(a.get()), nullptr);
    EXPECT_EQ(joint(a.get())->connectedBody(), nullptr);
    frames(10);
    EXPECT_EQ(world.faults.total(), 0);
}

// A rope from B to C survives the removal of A, the first end of a rope to B.
TEST_F(RopeTest, RemovingTheFirstEndLeavesTheOtherEndsOwnRopeDrawn) {
    tieWith(a.get(), b.get());
    tieWith(b.get(), c.get());
    world.destroy(a.get());
    frames(2);
    EXPECT_EQ(ropes(), (std::vector<std::pair<Object*, Object*>>{{b.get(), c.get()}}));
    EXPECT_NE(b->getComponent<LineRenderer>(), nullptr);
}

// The rope button cycles off -> tie -> cut -> off; a pending first pick survives it.
TEST_F(RopeTest, TheToolCyclesItsModesAndKeepsAPendingPick) {
    Object* o = world.createObject("RopeButton");
    auto* image = o->addComponent<UiImage>();
    auto* button = o->addComponent<cameraButton>();
    button->img = image;
    button->cGreen = {0, 1, 0, 1};
    button->cRed = {1, 0, 0, 1};
    button->ropeSprites = {look("rope"), look("scissors")};

    struct Step {
        int mode;
        Color tint;
        const char* sprite;
    };
    for (Step s : {Step{1, {0, 1, 0, 1}, "rope"}, Step{2, {1, 0, 0, 1}, "scissors"}, Step{0, {1, 1, 1, 1}, "rope"}}) {
        button->onRopeClick();
        EXPECT_EQ(d->ropeMode, s.mode);
        EXPECT_EQ(image->color, s.tint) << s.mode;
        EXPECT_EQ(image->sprite.name, s.sprite) << s.mode;
    }
    d->ropeMode = 5;
    button->onRopeClick();
    EXPECT_EQ(d->ropeMode, 5);
    EXPECT_EQ(image->sprite.name, "rope");

    d->ropeMode = 0;
    button->onRopeClick();  // tie
    tap(a->position());
    button->onRopeClick();  // cut
    button->onRopeClick();  // off
    tap(c->position());     // no tool: no pick
    button->onRopeClick();  // tie again
    EXPECT_EQ(d->preesedInstRope1, a);
    tap(b->position());
    EXPECT_EQ(ropes(), (std::vector<std::pair<Object*, Object*>>{{a.get(), b.get()}}));
}

}  // namespace sb::test
