// The printer with the shipped printer and figures and real physics: a figure that falls
// onto it unheld is left alone; a held one loses the part that touched it (and only that
// part), and 1.5 s later a limp copy of the same kind is printed 1.5 units above the
// printer, shot up from its torso, torn apart 0.05 s later and gone two seconds after.
#include "figures/stick_press.h"
#include "game_fixture.h"
#include "items/machines/stampac.h"

namespace sb::test {
namespace {

class StampacTest : public GameTest {
protected:
    StampacTest() {
        loadShippedContent();
        makeDisplay([&](display& d) { useShippedFigures(d); });
        floor();
        printerObject = &spawn("stampac", {0, 0});
        printer = printerObject->getComponent<Stampac>();
        runFor(0.5);  // settled on the floor
    }
    // A figure of that kind dropped feet first onto the printer's top, held by its head
    // as the player's press would hold it, or left to fall.
    stick& dropOnPrinter(const char* kind, bool held) {
        stick& s = spawnFigure(kind, {0, 1.0f});
        if (held) part(s, 0).getComponent<stickPress>()->press = true;
        return s;
    }
    std::size_t partsLeft(const stick& s) const { return s.object().childCount(); }
    // Runs until the printer starts a print or `seconds` pass; whether it started.
    bool untilPrinting(double seconds) {
        const double until = world.time.time() + seconds;
        while (!printer->printing() && world.time.time() < until) frames(1);
        return printer->printing();
    }
    std::vector<Object*> copiesOf(const char* kind, const stick& original) {
        std::vector<Object*> out;
        for (Object* o : named(std::string(kind) + "(Clone)"))
            if (o != &original.object()) out.push_back(o);
        return out;
    }
    Object* printerObject = nullptr;
    Stampac* printer = nullptr;
};

TEST_F(StampacTest, AFigureThatIsNotHeldIsLeftAlone) {
    stick& figure = dropOnPrinter("Stick2", false);
    EXPECT_FALSE(untilPrinting(3));
    EXPECT_EQ(partsLeft(figure), 11u);
    EXPECT_TRUE(copiesOf("Stick2", figure).empty());
    EXPECT_TRUE(figure.joint);
}

TEST_F(StampacTest, AHeldFigureLosesTheTouchingPartAndIsPrintedAgainAboveThePrinter) {
    stick& figure = dropOnPrinter("Stick2", true);
    const ObjectRef root = figure.object();
    ASSERT_TRUE(untilPrinting(1));
    const double swallowed = world.time.time();
    // Only the part that touched went: the figure is still there, whole but for it.
    ASSERT_TRUE(root) << "the figure went with its part";
    part(figure, 0).getComponent<stickPress>()->press = false;  // let go, or more parts would follow
    frames(1);
    ASSERT_EQ(named("Stick2(Clone)").size(), 1u);
    EXPECT_EQ(partsLeft(figure), 10u);
    int gone = 0;
    for (const auto& c : figure.childrens) gone += !c;
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(figure.stay);
    EXPECT_GT(timesPlayed("printer_print"), 0u);

    while (copiesOf("Stick2", figure).empty() && world.time.time() < swallowed + 2) frames(1);
    ASSERT_EQ(copiesOf("Stick2", figure).size(), 1u);
    EXPECT_NEAR(world.time.time() - swallowed, Stampac::kPrintDelay, 1.5 * kFrame);
    Object& copyRoot = *copiesOf("Stick2", figure)[0];
    stick& copy = *copyRoot.getComponent<stick>();
    EXPECT_NEAR(copyRoot.position().x, printerObject->position().x, 1e-4f);
    EXPECT_NEAR(copyRoot.position().y, printerObject->position().y + Stampac::kAbove, 1e-4f);
    EXPECT_EQ(copy.myId, figure.myId);  // the same kind
    EXPECT_FALSE(copy.stay);
    ASSERT_EQ(cries(copy).size(), 1u);
    EXPECT_FLOAT_EQ(cries(copy)[0].pitch, 1);
    EXPECT_TRUE(printer->printing());

    runFor(0.1);
    EXPECT_GT(part(copy, 1).getComponent<RigidBody>()->velocity().y, 8);  // shot up by its torso
    for (int k : {0, 2}) EXPECT_EQ(hinge(copy, k), nullptr) << k;
    EXPECT_FALSE(copy.joint);
    EXPECT_TRUE(copy.timer);
    EXPECT_FALSE(printer->printing());

    runFor(2.1);
    EXPECT_TRUE(copiesOf("Stick2", figure).empty());
    EXPECT_EQ(named("Stick2(Clone)").size(), 1u);  // the original stays
    EXPECT_TRUE(world.faults.entries().empty());
}

// While a print runs, further held contacts change nothing: no part goes, no second copy.
TEST_F(StampacTest, HeldContactsDuringAPrintAreIgnored) {
    stick& figure = dropOnPrinter("Stick3", true);
    ASSERT_TRUE(untilPrinting(1));
    frames(1);
    stick& second = spawnFigure("Stick", {5, 0});
    part(second, 0).getComponent<stickPress>()->press = true;
    frames(1);
    printer->onCollisionEnter(touching(part(second, 4)));
    printer->onCollisionEnter(touching(part(figure, 0)));
    frames(1);
    EXPECT_EQ(partsLeft(second), 11u);
    EXPECT_EQ(partsLeft(figure), 10u);
    runFor(1.6);
    EXPECT_EQ(copiesOf("Stick3", figure).size(), 1u);
    EXPECT_TRUE(copiesOf("Stick", second).empty());
    EXPECT_FALSE(printer->printing());
    // Ready again once the print is out.
    printer->onCollisionEnter(touching(part(second, 4)));
    frames(1);
    EXPECT_EQ(partsLeft(second), 10u);
}

// The copy's first children lose their hinges: 0 to 2 always, 3 with chance 2/3 and 4
// with chance 2/9, none after.
TEST_F(StampacTest, APrintedCopyFallsApartFromItsFirstChildren) {
    int torn[6] = {};
    constexpr int kPrints = 30;
    for (int i = 0; i < kPrints; ++i) {
        stick& held = spawnFigure("Stick", {8, 0});
        part(held, 0).getComponent<stickPress>()->press = true;
        frames(1);
        printer->onCollisionEnter(touching(part(held, 6)));
        world.destroy(&held.object());  // out of the way of the copies
        runFor(Stampac::kPrintDelay + 0.1);
        const auto copies = named("Stick(Clone)");
        ASSERT_FALSE(copies.empty());
        Object& copy = *copies.back();
        for (int k = 0; k < 6; ++k) torn[k] += copy.child(k)->getComponent<HingeJoint>() == nullptr;
    }
    EXPECT_EQ(torn[0], kPrints);
    EXPECT_EQ(torn[2], kPrints);
    EXPECT_GT(torn[3], kPrints * 2 / 5);
    EXPECT_LT(torn[3], kPrints * 9 / 10);
    EXPECT_GT(torn[4], 0);
    EXPECT_LT(torn[4], torn[3]);
    EXPECT_EQ(torn[5], 0);
}

// A figure with no template of its own loses nothing; a print from a template that is no
// figure faults once, and the printer is ready for the next figure all the same.
TEST_F(StampacTest, APrintThatCannotBeMadeLeavesThePrinterReady) {
    stick& figure = spawnFigure("Stick", {5, 0});
    part(figure, 0).getComponent<stickPress>()->press = true;
    frames(1);
    figure.myCopy = nullptr;
    world.invoke(*printer, "onCollisionEnter", [&] { printer->onCollisionEnter(touching(part(figure, 4))); });
    frames(1);
    EXPECT_EQ(partsLeft(figure), 11u);
    EXPECT_FALSE(printer->printing());

    figure.myCopy = world.createObject("not a figure");
    printer->onCollisionEnter(touching(part(figure, 4)));
    EXPECT_TRUE(printer->printing());
    runFor(Stampac::kPrintDelay + 0.1);
    EXPECT_FALSE(printer->printing());
    EXPECT_EQ(world.faults.entries().size(), 2u);
    printer->onCollisionEnter(touching(part(figure, 6)));
    EXPECT_TRUE(printer->printing());
}

// A figure the printer took a leg part from still goes wholly limp later: every motor it
// has left is switched off and every leg it has left is let go.
TEST_F(StampacTest, AFigureMissingAPartStillGoesWhollyLimp) {
    stick& figure = spawnFigure("Stick", {5, 0});
    part(figure, 0).getComponent<stickPress>()->press = true;
    frames(1);
    printer->onCollisionEnter(touching(part(figure, 10)));
    frames(1);
    ASSERT_FALSE(figure.childrens[10]);
    figure.stayOff();
    for (int i : stick::kMotorEntries)
        if (i != 10) {
            EXPECT_FALSE(hinge(figure, i)->useMotor()) << i;
        }
    for (int i : {7, 8, 9}) EXPECT_FALSE(body(figure, i)->freezeRotation()) << i;
    EXPECT_TRUE(world.faults.entries().empty());
}

}  // namespace
}  // namespace sb::test
