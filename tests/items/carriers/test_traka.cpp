// The belts push what lies in their trigger on each physics step: `Traka` any body,
// against the way it faces; the belt for figures only the parts of a figure, towards +x
// whichever way it faces.
#include "carriers_fixture.h"
#include "items/carriers/traka.h"

namespace sb::test {
namespace {

class BeltTest : public CarriersTest {};

TEST_F(BeltTest, PushesAnyBodyAgainstTheWayItFaces) {
    struct Case {
        float facing;
        float way;
    };
    for (const Case c : {Case{1, -1}, Case{-1, 1}}) {
        Traka* belt = makeCarrier<Traka>("belt", {0, 0}, c.facing);
        Object* box = looseBody({0.5f, 0.2f});
        Object* part = loosePart({-0.5f, 0.2f}, true);
        steps(2);  // the contacts begin, then the first stay's push waits for the next step
        const Vec2 expected = stepOf({c.way * Traka::kPush, 0});
        for (Object* o : {box, part}) {
            const Vec2 v = velocityAfterSteps(*o, 1);
            EXPECT_NEAR(v.x, expected.x, 1e-4f) << "facing " << c.facing << ", " << o->name();
            EXPECT_NEAR(v.y, 0, 1e-5f);
        }
        world.destroy(&belt->object());
        world.destroy(box);
        world.destroy(&figureOf(*part).object());
        frames(1);
    }
}

// A belt carries a light body at its own speed: the first push brings it there, later
// ones keep it there, and a body already running faster along it is not pushed at all.
TEST_F(BeltTest, BringsALightBodyToTheBeltsSpeedAndNoFurther) {
    struct Case {
        const char* belt;
        float way, speed;
    };
    for (const Case c : {Case{"belt", -1, Traka::kSpeed}, Case{"figure belt", 1, TrakaFigures::kSpeed}}) {
        Component* belt = c.way < 0 ? static_cast<Component*>(makeCarrier<Traka>(c.belt, {0, 0}))
                                    : makeCarrier<TrakaFigures>(c.belt, {0, 0});
        Object* part = loosePart({0, 0.2f}, false);
        RigidBody& rb = *part->getComponent<RigidBody>();
        rb.setMass(1);
        steps(2);
        EXPECT_NEAR(velocityAfterSteps(*part, 1).x, c.way * c.speed, 1e-3f) << c.belt;
        steps(10);
        EXPECT_NEAR(rb.velocity().x, c.way * c.speed, 1e-3f) << c.belt << " keeps it at its speed";
        rb.setVelocity({c.way * 2 * c.speed, 0});
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.way * 2 * c.speed, 1e-3f) << c.belt << " does not push what outruns it";
        world.destroy(&belt->object());
        world.destroy(&figureOf(*part).object());
        frames(1);
    }
}

// Only what has a body of its own is moved: a badge whose collider rides another
// object's body lies in the trigger unmoved, and that is no fault.
TEST_F(BeltTest, LeavesThingsWithoutABodyOfTheirOwnAlone) {
    makeCarrier<Traka>("belt", {0, 0});
    Object* holder = looseBody({0, 3});  // its own collider well above the trigger
    Object* badge = world.createObject("badge", holder);
    badge->setPosition({0, 0.2f});
    badge->addComponent<BoxCollider>()->setSize({0.2f, 0.2f});
    steps(2);
    EXPECT_NEAR(velocityAfterSteps(*holder, 3).x, 0, 1e-6f);
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(BeltTest, FigureBeltCarriesOnlyFiguresPartsTowardsPlusXWhicheverWayItFaces) {
    for (float facing : {1.0f, -1.0f}) {
        TrakaFigures* belt = makeCarrier<TrakaFigures>("figure belt", {0, 0}, facing);
        Object* box = looseBody({0.5f, 0.2f});
        Object* head = loosePart({-0.5f, 0.2f}, false, "glava");
        // A figure's part counts by its parent's tag, whatever its own.
        Object* patch = loosePart({-1.2f, 0.2f}, true, "Untagged");
        steps(2);
        EXPECT_NEAR(velocityAfterSteps(*box, 1).x, 0, 1e-6f) << "facing " << facing;
        for (Object* o : {head, patch})
            EXPECT_NEAR(velocityAfterSteps(*o, 1).x, stepOf({TrakaFigures::kPush, 0}).x, 1e-4f)
                << "facing " << facing << ", " << o->tag();
        world.destroy(&belt->object());
        world.destroy(box);
        for (Object* o : {head, patch}) world.destroy(&figureOf(*o).object());
        frames(1);
    }
}

// The tread under a mirrored figure belt is turned back, so its arrows point the way it
// carries.
TEST_F(BeltTest, FigureBeltsTreadFacesTheWayItCarries) {
    for (float facing : {1.0f, -1.0f}) {
        Object* o = world.createObject("figure belt");
        o->setActive(false);
        o->setLocalScale({facing, 1});
        Object* tread = world.createObject("Tread", o);
        o->addComponent<TrakaFigures>();
        o->setActive(true);
        frames(1);
        EXPECT_GT(tread->lossyScale().x, 0) << "facing " << facing;
    }
}

}  // namespace
}  // namespace sb::test
