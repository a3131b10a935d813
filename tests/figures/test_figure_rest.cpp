// Limp figures heaped on the floor come to rest and sleep as a heap, with the shipped
// templates and real physics; and a sleeping heap wakes for whatever reaches it: a thrown
// item, a blast, a drag, an item pushed against it.
#include <functional>

#include "items/explosives/blast.h"
#include "items/explosives/explosives_fixture.h"

namespace sb::test {
namespace {

// Pushes its body along the floor every step.
struct Pusher : Component {
    void fixedUpdate() override { getComponent<RigidBody>()->addForce({60, 0}); }
};

class FigureRestTest : public ExplosivesTest {
protected:
    FigureRestTest() { types().add<Pusher>("Pusher"); }

    // Six limp figures, one of each kind, dropped lying across each other.
    std::vector<stick*> heap() {
        std::vector<stick*> out;
        for (int i = 0; i < 6; ++i) {
            stick& s = spawnFigure(kFigureTemplates[i], {-0.6f + 0.25f * i, 0.3f + 0.5f * i}, i % 2 ? 80.0f : -80.0f);
            s.stayOff();
            out.push_back(&s);
        }
        return out;
    }
    static bool allAsleep(const std::vector<stick*>& figures) {
        for (const stick* s : figures)
            if (!asleep(s->object())) return false;
        return true;
    }
    // How far the farthest part of any of them is from where it was.
    static float moved(const std::vector<stick*>& figures, const std::vector<Vec2>& before) {
        float most = 0;
        std::size_t i = 0;
        for (const stick* s : figures)
            for (const auto& c : s->childrens) most = std::max(most, (c->object().position() - before[i++]).length());
        return most;
    }
    static std::vector<Vec2> poses(const std::vector<stick*>& figures) {
        std::vector<Vec2> out;
        for (const stick* s : figures)
            for (const auto& c : s->childrens) out.push_back(c->object().position());
        return out;
    }
};

TEST_F(FigureRestTest, AHeapOfLimpFiguresSleepsOnceItHasSettled) {
    std::vector<stick*> figures = heap();
    double slept = -1;
    for (int frame = 0; frame < 12 * 60 && slept < 0; ++frame) {
        frames(1);
        if (allAsleep(figures)) slept = world.time.time();
    }
    ASSERT_GT(slept, 0) << "the heap still moves after 12 s";
    EXPECT_GT(slept, 1.0) << "not before it has landed and settled";  // about 7.7 s
    for (const stick* s : figures) EXPECT_TRUE(s->joint) << "the fall tore nothing";
    const std::vector<Vec2> before = poses(figures);
    runFor(2);
    EXPECT_TRUE(allAsleep(figures));
    EXPECT_EQ(moved(figures, before), 0.0f);
}

TEST_F(FigureRestTest, ASleepingHeapWakesForWhateverReachesIt) {
    struct Case {
        const char* what;
        std::function<void(stick& top)> act;
    };
    const Case cases[] = {
        {"a box thrown at it",
         [&](stick&) {
             Object& thrown = spawn("box", {-5, 1.5f});
             thrown.getComponent<RigidBody>()->setVelocity({12, 2});
         }},
        {"a blast 2.5 units away",
         [&](stick& top) { blast(world, torso(top).position() + Vec2{-2.5f, 0}, kHeavyBlast, nullptr); }},
        {"dragged by a part, as the pointer's anchor drags",
         [&](stick& top) {
             Object* anchor = world.createObject("anchor");
             anchor->setPosition(torso(top).position());
             auto* rb = anchor->addComponent<RigidBody>();
             rb->setBodyType(BodyType::Kinematic);
             rb->setVelocity({0, 2});
             anchor->addComponent<HingeJoint>()->setConnectedBody(torso(top).getComponent<RigidBody>());
         }},
        {"a box pushed against it",
         [&](stick&) { spawn("box", {-3, 0.5f}).addComponent<Pusher>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<stick*> figures = heap();
        runFor(12);
        ASSERT_TRUE(allAsleep(figures));
        const std::vector<Vec2> before = poses(figures);
        c.act(*figures.back());
        runFor(1);
        EXPECT_GT(moved(figures, before), 0.05f) << "the heap woke and moved";
        for (Object* o : world.objects())
            if (!o->isTemplate() && !o->pendingRemoval() && o->parent() == nullptr &&
                (o->getComponent<stick>() || o->name() == "box(Clone)" || o->name() == "anchor"))
                world.destroy(o);
        frames(1);
    }
}

}  // namespace
}  // namespace sb::test
