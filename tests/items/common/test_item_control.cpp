// The switch drawn on items: a tap flips it although the same press grabs the item, a
// drag or a hold does not, it can call an operation, a bad binding is one counted fault,
// and the spinning part follows the switch.
#include "items/common/item_control.h"
#include "frontend/audio/audio_source.h"
#include "frontend/audio/test_clips.h"
#include "host/reflect_builder.h"
#include "scene/sandbox_fixture.h"

namespace sb::test {

namespace {

// The machine a switch is bound to: a bool to toggle, an int that is not one, an operation.
class Machine : public Component {
public:
    bool power = false;
    int calls = 0;
    void pulse() {
        ++calls;
        power = !power;
    }
};

}  // namespace

class ItemControlTest : public SandboxTest {
protected:
    ItemControlTest() {
        types().add<Machine>("Machine").field("power", &Machine::power).field("calls", &Machine::calls)
            .operation("pulse", &Machine::pulse);
        makeSandbox();
        floor();
    }

    // A 1x1 draggable item resting on the floor with a switch on its upper right corner.
    ItemSwitch& makeSwitchedItem(const std::string& field = "power", const std::string& operation = "") {
        item = makeBox("machine(Clone)", {0, 0.5f});
        machine = item->addComponent<Machine>();
        Object* s = world.createObject("Switch", item);
        s->setLocalPosition(Vec2{0.25f, 0.25f});
        s->addComponent<SpriteRenderer>();
        s->addComponent<BoxCollider>()->setSize({0.3f, 0.3f});
        s->addComponent<AudioSource>()->clip = ClipRef{click.name, &click};
        auto* sw = s->addComponent<ItemSwitch>();
        sw->target = item;
        sw->component = "Machine";
        sw->field = field;
        sw->operation = operation;
        sw->onSprite = look("lamp on");
        sw->offSprite = look("lamp off");
        frames(30);  // settled on the floor
        return *sw;
    }
    Vec2 switchAt() const { return item->child(0)->position(); }
    std::size_t clicks() const { return timesPlayed("click"); }
    std::int64_t tapFaults() const { return world.faults.countAt("Switch ItemSwitch.tap"); }

    SoundClip click = clipOf("click", 0.05f);
    Object* item = nullptr;
    Machine* machine = nullptr;
};

TEST_F(ItemControlTest, ATapGrabsTheItemLetsGoThenFlipsTheSwitchAndItsLook) {
    ItemSwitch& sw = makeSwitchedItem();
    EXPECT_EQ(shownBy(sw.object()), "lamp off");
    for (bool want : {true, false}) {
        const Vec2 at = switchAt();
        pointerAt(at, Press::Down);
        EXPECT_TRUE(held(item)) << "the press on the switch grabs the item";
        EXPECT_EQ(anchorHinge().connectedBody(), item->getComponent<RigidBody>());
        EXPECT_EQ(machine->power, !want) << "nothing flips before the release";
        pointerAt(at, Press::Up);
        EXPECT_FALSE(held(item));
        EXPECT_EQ(machine->power, want);
        EXPECT_EQ(sw.on, want);
        EXPECT_EQ(shownBy(sw.object()), want ? "lamp on" : "lamp off");
    }
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(world.faults.total(), 0);
}

// The look follows the field, whoever sets it.
TEST_F(ItemControlTest, TheLookFollowsTheFieldSetElsewhere) {
    ItemSwitch& sw = makeSwitchedItem();
    machine->power = true;
    frames(1);
    EXPECT_TRUE(sw.on);
    EXPECT_EQ(shownBy(sw.object()), "lamp on");
    EXPECT_EQ(clicks(), 0u);
}

// Only a short press that stays put is a tap; each of these grabs the item and flips nothing.
TEST_F(ItemControlTest, DragsHoldsAndPressesElsewhereDoNotFlip) {
    struct Case {
        const char* what;
        Vec2 from, by;  // the press, relative to the switch; the pointer's travel
        float detour;   // sideways excursion half-way, back by the release
        int frames;     // between press and release
    };
    const Case cases[] = {
        {"a drag across the room", {0, 0}, {3, 2}, 0, 40},
        {"a short drag that comes back", {0, 0}, {0, 0}, 1, 10},
        {"a hold longer than a tap", {0, 0}, {0, 0}, 0, 60},
        {"a press on the item beside the switch", {-0.3f, -0.3f}, {0, 0}, 0, 1},
    };
    makeSwitchedItem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frames(30);
        const Vec2 start = switchAt() + c.from;
        const Vec2 itemBefore = item->position();
        pointerAt(start, Press::Down);
        EXPECT_TRUE(held(item));
        Vec2 p = start;
        for (int i = 1; i <= c.frames; ++i) {
            const float t = static_cast<float>(i) / c.frames;
            p = start + c.by * t + Vec2{c.detour * (1 - std::abs(2 * t - 1)), 0};
            pointerAt(p);
        }
        pointerAt(p, Press::Up);
        EXPECT_FALSE(machine->power);
        if (c.by.x > 1) {
            EXPECT_GT(distance(item->position(), itemBefore), 2.0f) << "the drag moved the item";
        }
    }
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(ItemControlTest, PressesTheSandboxIgnoresAreNotTaps) {
    ItemSwitch& sw = makeSwitchedItem();
    display& d = *scene;
    d.invList->setActive(true);
    tap(switchAt());
    d.invList->setActive(false);
    d.ropeMode = 1;
    tap(switchAt());
    d.ropeMode = 0;
    EXPECT_FALSE(machine->power);
    tap(switchAt());  // and afterwards it works
    EXPECT_TRUE(machine->power);
    EXPECT_TRUE(sw.on);
}

TEST_F(ItemControlTest, AnOperationBindingCallsItAtEachTap) {
    // Operation alone: the switch keeps its own state. With a field too: it shows the field.
    for (const char* field : {"", "power"}) {
        SCOPED_TRACE(field);
        ItemSwitch& sw = makeSwitchedItem(field, "pulse");
        tap(switchAt());
        EXPECT_EQ(machine->calls, 1);
        EXPECT_TRUE(sw.on);
        machine->pulse();  // the machine switches itself off
        tap(switchAt());
        EXPECT_EQ(machine->calls, 3);
        EXPECT_EQ(sw.on, *field ? machine->power : false);
        EXPECT_EQ(world.faults.total(), 0);
        world.destroy(item);
        frames(1);
    }
}

TEST_F(ItemControlTest, ABadBindingIsOneCountedFaultPerTapAndPlayGoesOn) {
    struct Case {
        const char* what;
        bool target;
        const char *component, *field, *operation;
    };
    const Case cases[] = {
        {"no target", false, "Machine", "power", ""},
        {"no such component", true, "Mixer", "power", ""},
        {"no such field", true, "Machine", "speed", ""},
        {"a field that is not a bool", true, "Machine", "calls", ""},
        {"no such operation", true, "Machine", "", "boom"},
        {"an operation on a missing component", true, "Mixer", "", "pulse"},
        {"nothing bound", true, "Machine", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemSwitch& sw = makeSwitchedItem(c.field, c.operation);
        sw.component = c.component;
        if (!c.target) sw.target = nullptr;
        const std::int64_t before = tapFaults();
        tap(switchAt());
        EXPECT_EQ(tapFaults(), before + 1);
        EXPECT_FALSE(machine->power);
        EXPECT_EQ(machine->calls, 0);
        EXPECT_FALSE(sw.on);
        EXPECT_FALSE(held(item)) << "the grab and release went on as usual";
        EXPECT_EQ(anchorHinge().connectedBody(), nullptr);
        world.destroy(item);
        frames(1);
    }
    EXPECT_EQ(clicks(), 0u);
    EXPECT_EQ(world.faults.total(), static_cast<std::int64_t>(std::size(cases)));
}

TEST_F(ItemControlTest, TheSpinnerSwingsItsScaleAndHumsOnlyWhileTheSwitchIsOn) {
    makeSwitchedItem();
    Object* whisk = world.createObject("Whisk", item);
    SoundClip hum = clipOf("hum", 0.2f);
    whisk->addComponent<AudioSource>()->clip = ClipRef{hum.name, &hum};
    auto* spin = whisk->addComponent<ItemSpinner>();
    spin->target = item;
    spin->component = "Machine";
    spin->field = "power";
    spin->step = 0.5f;
    auto* voice = whisk->getComponent<AudioSource>();

    frames(5);
    EXPECT_EQ(whisk->localScale().x, 1);
    EXPECT_FALSE(voice->isPlaying());

    tap(switchAt());
    std::vector<float> seen{whisk->localScale().x};
    for (int i = 0; i < 12; ++i) {
        frames(1);
        seen.push_back(whisk->localScale().x);
    }
    // Fixed steps between the two faces, turning at -1 and +1.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_FLOAT_EQ(std::abs(seen[i] - seen[i - 1]), 0.5f) << i;
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), -1);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 1);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_TRUE(voice->loop);

    tap(switchAt());
    EXPECT_EQ(whisk->localScale().x, 1);
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_FALSE(spin->spinning());
    EXPECT_EQ(world.faults.total(), 0);
}

}  // namespace sb::test
