// The chimney and the truck, one behaviour told by a row each: a body part that enters
// tears its figure once if the figure's joints are intact (limp or not), and every part
// that enters is flung, torn figure or not. Figures are built in code, gravity is off so a
// push reads as a clean velocity change.
#include <functional>
#include <set>

#include "game_fixture.h"
#include "items/machines/tearing_machine.h"

namespace sb::test {
namespace {

struct MachineRow {
    const char* name;
    std::function<TearingMachine*(Object&)> add;
    FlingKind fling;
};

const MachineRow kMachines[] = {
    {"chimney", [](Object& o) -> TearingMachine* { return o.addComponent<Dimnjak>(); }, kChimneyFling},
    {"truck", [](Object& o) -> TearingMachine* { return o.addComponent<Kamion>(); }, kTruckFling},
};

class TearingMachineTest : public GameTest, public ::testing::WithParamInterface<MachineRow> {
protected:
    TearingMachineTest() {
        auto roar = std::make_unique<SoundClip>();
        roar->name = "machine";
        roar->samples.assign(kSampleRate / 4, 0.0f);
        clips.push_back(std::move(roar));
        makeDisplay([&](display& d) {
            for (int i = 0; i < 6; ++i) d.stickId.emplace_back(world.createObject("figure template"));
        });
        world.physics().setGravity({0, 0});
        Object* o = world.createObject("machine(Clone)");
        o->setPosition({20, 0});
        o->addComponent<AudioSource>()->clip = ClipRef{clips.back()->name, clips.back().get()};
        machine = GetParam().add(*o);
    }
    void enter(Object& part) { machine->onTriggerEnter(touching(part, true)); }
    int hinges(stick& s) {
        int n = 0;
        for (std::size_t i = 0; i < s.childrens.size(); ++i) n += hinge(s, static_cast<int>(i)) != nullptr;
        return n;
    }
    // A heavy part of a figure already torn, with no hinge to share a push with.
    Object& tornPart(Vec2 at) {
        Object* root = world.createObject("Stick(Clone)");
        auto* figure = root->addComponent<stick>();
        figure->joint = false;
        figure->stay = false;
        root->addComponent<AudioSource>();
        Object* o = world.createObject("part", root);
        o->setTag("stick");
        o->setPosition(at);
        o->addComponent<RigidBody>()->setMass(kMass);
        o->addComponent<BoxCollider>()->setSize({0.2f, 0.2f});
        return *o;
    }
    static constexpr float kMass = 100, kStep = 0.02f;
    TearingMachine* machine = nullptr;
};

TEST_P(TearingMachineTest, TearsAStandingFigureOnceAndItGoesTwoSecondsLater) {
    stick& figure = *makeFigure({0, 0});
    frames(1);
    world.time.setTimeScale(0.5f);
    enter(part(figure, 8));
    EXPECT_FALSE(figure.stay);
    EXPECT_FALSE(figure.joint);
    EXPECT_TRUE(figure.timer);
    ASSERT_EQ(cries(figure).size(), 1u);
    EXPECT_TRUE(cries(figure)[0].clip == "cry1" || cries(figure)[0].clip == "cry2");
    EXPECT_FLOAT_EQ(cries(figure)[0].pitch, 1);  // the cry keeps the voice's own pitch
    ASSERT_EQ(playsOf(machine->object()).size(), 1u);
    EXPECT_FLOAT_EQ(playsOf(machine->object())[0].pitch, 0.5f);
    // The motors were found and switched off before the hinges went.
    EXPECT_FALSE(hinge(figure, 0) && hinge(figure, 0)->useMotor());
    frames(1);
    const int left = hinges(figure);

    // A second part of the torn figure is only flung.
    enter(part(figure, 3));
    frames(1);
    EXPECT_EQ(cries(figure).size(), 1u);
    EXPECT_EQ(playsOf(machine->object()).size(), 1u);
    EXPECT_EQ(hinges(figure), left);

    world.time.setTimeScale(1);
    runFor(1.9);
    EXPECT_EQ(named("Stick(Clone)").size(), 1u);
    runFor(0.2);
    EXPECT_TRUE(named("Stick(Clone)").empty());
}

// Whole but limp is still whole: the tearing test is the joints, not standing.
TEST_P(TearingMachineTest, TearsALimpFigureWhoseJointsAreIntact) {
    stick& figure = *makeFigure({0, 0});
    frames(1);
    figure.stayOff();
    enter(part(figure, 0));
    EXPECT_FALSE(figure.joint);
    EXPECT_TRUE(figure.timer);
    EXPECT_EQ(cries(figure).size(), 1u);
    EXPECT_EQ(playsOf(machine->object()).size(), 1u);
}

// Each hinge goes with chance one half, drawn for each part on its own.
TEST_P(TearingMachineTest, EachHingeGoesWithChanceOneHalf) {
    std::vector<stick*> figures;
    for (int i = 0; i < 30; ++i) figures.push_back(makeFigure({i * 2.0f - 30, 10}));
    frames(1);
    for (stick* f : figures) enter(part(*f, 1));
    frames(1);
    int kept = 0;
    std::set<int> counts;
    for (stick* f : figures) {
        kept += hinges(*f);
        counts.insert(hinges(*f));
    }
    const int all = 30 * 10;  // every part but the torso has a hinge
    EXPECT_GT(kept, all * 35 / 100);
    EXPECT_LT(kept, all * 65 / 100);
    EXPECT_GT(counts.size(), 3u);  // not the same parts every time
}

TEST_P(TearingMachineTest, IgnoresWhatIsNotABodyPart) {
    Object* box = world.createObject("box(Clone)");
    box->setTag("item");
    box->addComponent<RigidBody>()->setMass(kMass);
    box->addComponent<BoxCollider>()->setSize({0.5f, 0.5f});
    steps(1);
    enter(*box);
    steps(1);
    EXPECT_EQ(box->getComponent<RigidBody>()->velocity(), Vec2{});
    EXPECT_TRUE(playsOf(machine->object()).empty());
}

// The fling comes every time, for parts of torn figures too: its row's force, with the
// chimney's sideways share drawn anew each time from -500..499.
TEST_P(TearingMachineTest, FlingsEveryPartThatEnters) {
    const FlingKind& fling = GetParam().fling;
    Object& p = tornPart({0, 0});
    steps(1);
    float least = 1e9f, most = -1e9f;
    for (int i = 0; i < 40; ++i) {
        RigidBody& rb = *p.getComponent<RigidBody>();
        rb.setVelocity({0, 0});
        enter(p);
        steps(1);
        const Vec2 force = rb.velocity() * (kMass / kStep);
        EXPECT_NEAR(force.y, fling.force.y, 1);
        least = std::min(least, force.x - fling.force.x);
        most = std::max(most, force.x - fling.force.x);
    }
    EXPECT_GE(least, -fling.spread - 1.0f);
    EXPECT_LE(most, fling.spread + 1.0f);
    if (fling.spread > 0) {
        EXPECT_LT(least, -fling.spread / 4);  // both ways, not always the same push
        EXPECT_GT(most, fling.spread / 4);
    } else {
        EXPECT_NEAR(most - least, 0, 1);
    }
    EXPECT_TRUE(playsOf(machine->object()).empty());  // nothing was torn
}

INSTANTIATE_TEST_SUITE_P(Machines, TearingMachineTest, ::testing::ValuesIn(kMachines),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sb::test
