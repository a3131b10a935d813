// A hazard that hurts "while" a figure touches it, switched on under a shipped figure that
// has stood still in it long enough to fall asleep: it acts on the next step, with real
// physics and the real figure template.
#include "game_fixture.h"
#include "figures/figure_contract.h"
#include "host/reflect_builder.h"

namespace sb::test {
namespace {

// A hot plate: while switched on, every body part resting in its zone loses a point a step.
struct HotPlate : Component {
    bool prekidac = false;
    int touches = 0;
    void onTriggerStay(const Contact& c) override {
        if (!prekidac) return;
        if (stick* figure = owningFigure(*c.object)) {
            ++touches;
            figure->minusHealth(1);
        }
    }
};

class RestingContactsTest : public GameTest {
protected:
    RestingContactsTest() {
        types().add<HotPlate>("HotPlate").field("prekidac", &HotPlate::prekidac);
        loadShippedContent();
        makeDisplay();
        floor();
    }
    static bool asleep(const Object& figure) {
        for (const RigidBody* rb : figure.getComponentsInChildren<RigidBody>())
            if (rb->isAwake()) return false;
        return true;
    }
};

TEST_F(RestingContactsTest, AHazardSwitchedOnActsAtOnceOnAFigureAsleepInIt) {
    Object* figure = &spawn("Stick", {0, 0});
    Object* zone = world.createObject("hotplate");
    zone->setPosition({0, 0.5f});
    zone->addComponent<BoxCollider>()->setSize({3, 1});
    zone->getComponent<BoxCollider>()->setTrigger(true);
    auto* plate = zone->addComponent<HotPlate>();
    runFor(2.5);
    ASSERT_TRUE(asleep(*figure)) << "a figure standing still sleeps within about 2 s";
    runFor(5);
    ASSERT_TRUE(asleep(*figure));
    auto* figureStick = figure->getComponent<stick>();
    const float before = figureStick->health;

    plate->prekidac = true;  // as a switch or a button would flip it
    steps(1);
    EXPECT_GT(plate->touches, 0);
    EXPECT_LT(figureStick->health, before);
}

}  // namespace
}  // namespace sb::test
