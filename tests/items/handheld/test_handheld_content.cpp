// The shipped contact items (knife, shocker, drill, lamp, gas can, iron, lighter, hook,
// jumper clamps, mini mixer): what their behaviour needs of each template, and how they
// act on the shipped figures with real physics when the player grabs them and pushes.
#include <box2d/box2d.h>

#include "items/common/held_part.h"
#include "items/common/item_control.h"
#include "items/weapons/puska.h"
#include "items/handheld/switcher.h"
#include "scene/sandbox_fixture.h"

namespace sb::test {

namespace {

// Each contact item's tag, by which puska and the figures tell what it does.
struct Expected {
    const char* name;
    const char* tag;
};
constexpr Expected kItems[] = {
    {"noz", "noz"},   {"soker", "soker"}, {"busilica1", "busilica"}, {"lampa", "lampa"}, {"suzavac", "suzavac"},
    {"pegla", "item"}, {"upaljac", "item"}, {"kuka", "item"},         {"jumper", "item"}, {"miniMixer", "item"},
};

constexpr Vec2 kMixerGrip{0.25f, 0.14f};  // on the housing, clear of the switch

}  // namespace

class HandheldContentTest : public SandboxTest {
protected:
    HandheldContentTest() {
        loadShippedContent();
        makeSandbox([&](display& d) {
            d.krvObject = world.findTemplate("blood");
            d.stickId.emplace_back(world.findTemplate("Stick"));
        });
        floor();
    }
    stick* figure(Vec2 feet) { return &spawnFigure("Stick", feet); }
    int hinges(const stick& s) const {
        int n = 0;
        for (const auto& c : s.childrens)
            for (Component* comp : c->object().components()) n += dynamic_cast<HingeJoint*>(comp) != nullptr;
        return n;
    }
    // Grabs `item` at the point `grip` of its own and pushes it into the figure's torso
    // for 1.2 s (there in 0.8 s, then on against it), then lets go. `during` runs after
    // every frame of the push.
    void pushInto(Object& item, Vec2 grip, stick& s, const std::function<void()>& during = {}) {
        const Vec2 from = item.transformPoint(grip);
        pointerAt(from, Press::Down);
        ASSERT_TRUE(held(&item));
        const Vec2 to = s.childrens[1]->object().position() + Vec2{0.3f, 0};
        for (int i = 1; i <= 72; ++i) {
            pointerAt(lerp(from, to, std::min(1.0f, i / 48.0f)));
            if (during) during();
        }
        pointerAt(to, Press::Up);
    }
};

// What every held item needs of its template is in the content rules; here, that each
// contact item is a held item with the tag that chooses its effect.
TEST_F(HandheldContentTest, TemplatesCarryWhatTheirBehaviourNeeds) {
    for (const Expected& e : kItems) {
        SCOPED_TRACE(e.name);
        Object* t = world.findTemplate(e.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->tag(), e.tag);
        EXPECT_NE(t->getComponent<puska>(), nullptr);
        EXPECT_NE(t->getComponent<stickPress>(), nullptr);
        // A shooting contact item's round lies over the item: presses must find the item.
        if (std::string(e.tag) == "item") {
            ASSERT_GE(t->childCount(), 2u);
            EXPECT_EQ(t->child(1)->layer(), Physics::kIgnoreRaycastLayer) << "pointer presses look through it";
        }
    }
}

// The lamp's beam and the gas can's cloud: triggers shown only while the item is held.
TEST_F(HandheldContentTest, TheLampAndTheGasCanShowTheirTriggerOnlyWhileHeld) {
    struct Case {
        const char* name;
        Vec2 grip;
    };
    for (const Case& c : {Case{"lampa", {-0.2f, 0}}, Case{"suzavac", {0, -0.1f}}}) {
        SCOPED_TRACE(c.name);
        Object* item = &spawn(c.name, {0, 0.6f});
        auto* part = item->getComponent<HeldPart>();
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->part);
        Object& shown = *part->part;
        EXPECT_EQ(shown.parent(), item);
        ASSERT_NE(shown.getComponent<Collider>(), nullptr);
        EXPECT_TRUE(shown.getComponent<Collider>()->isTrigger());
        EXPECT_TRUE(shown.getComponent<SpriteRenderer>()->sprite);
        frames(20);
        EXPECT_FALSE(shown.activeInHierarchy());
        const Vec2 grip = item->transformPoint(c.grip);
        pointerAt(grip, Press::Down);
        ASSERT_TRUE(held(item));
        frames(1);
        EXPECT_TRUE(shown.activeInHierarchy());
        pointerAt(grip, Press::Up);
        frames(1);
        EXPECT_FALSE(shown.activeInHierarchy());
        world.destroy(item);
        frames(1);
    }
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(HandheldContentTest, TheMixersSwitchIsBoundToItsSwitcherAndItsWhisksFollowIt) {
    Object* mixer = &spawn("miniMixer", {0, 0.7f});
    auto* sw = mixer->getComponentInChildren<ItemSwitch>();
    ASSERT_NE(sw, nullptr);
    EXPECT_NE(sw->object().getComponent<AudioSource>(), nullptr);
    EXPECT_TRUE(sw->onSprite);
    EXPECT_TRUE(sw->offSprite);
    EXPECT_EQ(boundBool(sw->target, sw->component, sw->field), &mixer->getComponent<Switcher>()->prekidac);
    auto spinners = mixer->getComponentsInChildren<ItemSpinner>();
    ASSERT_FALSE(spinners.empty());
    for (ItemSpinner* s : spinners) {
        EXPECT_EQ(boundBool(s->target, s->component, s->field), &mixer->getComponent<Switcher>()->prekidac);
        EXPECT_EQ(s->object().getComponent<Collider>(), nullptr) << "its scale swings every frame";
    }
    EXPECT_FALSE(mixer->getComponent<Switcher>()->prekidac) << "off as it is made";

    frames(30);
    tap(sw->object().position());
    EXPECT_TRUE(mixer->getComponent<Switcher>()->prekidac);
    EXPECT_EQ(timesPlayed("item_switch_click"), 1u);
    float narrowest = 1;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        narrowest = std::min(narrowest, spinners[0]->object().localScale().x);
    }
    EXPECT_EQ(narrowest, -1) << "the whisks spin";
    EXPECT_EQ(timesPlayed("hand_mixer_hum"), 1u);
    EXPECT_EQ(world.faults.total(), 0);
}

TEST_F(HandheldContentTest, TheHeldDrillTearsAFigureApart) {
    stick* s = figure({0, 0});
    Object* drill = &spawn("busilica1", {-2.5f, 0.6f});
    frames(30);
    ASSERT_GT(hinges(*s), 0);
    pushInto(*drill, {-0.2f, 0.15f}, *s);
    frames(1);
    EXPECT_FALSE(s->joint);
    EXPECT_FALSE(s->stay);
    EXPECT_EQ(hinges(*s), 0);
    EXPECT_GE(timesPlayed("power_drill_whirr"), 1u);
}

TEST_F(HandheldContentTest, TheMixerHurtsOnlyWhileSwitchedOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        stick* s = figure({0, 0});
        Object* mixer = &spawn("miniMixer", {-2.5f, 0.7f});
        frames(30);
        if (on) tap(mixer->getComponentInChildren<ItemSwitch>()->object().position());
        ASSERT_EQ(mixer->getComponent<Switcher>()->prekidac, on);
        float firstHit = stick::kFullHealth;
        pushInto(*mixer, kMixerGrip, *s, [&] {
            if (firstHit == stick::kFullHealth) firstHit = s->health;
        });
        if (on) {
            EXPECT_FLOAT_EQ(firstHit, stick::kFullHealth - 1.9f);
            EXPECT_GE(cries(*s).size(), 1u);
        } else {
            EXPECT_EQ(s->health, stick::kFullHealth);
            EXPECT_TRUE(cries(*s).empty());
        }
        world.destroy(&s->object());
        world.destroy(mixer);
        frames(1);
        audio.clearPlays();
    }
}

// Held, the lamp lights its beam on whatever it points at: a standing figure goes limp.
TEST_F(HandheldContentTest, TheHeldLampKnocksOutTheFigureInItsBeam) {
    stick* s = figure({0, 0});
    Object* lamp = &spawn("lampa", {-2.2f, 0.3f});
    frames(30);
    ASSERT_TRUE(s->stay);
    const Vec2 grip = lamp->transformPoint({-0.2f, 0});
    pointerAt(grip, Press::Down);
    ASSERT_TRUE(held(lamp));
    for (int i = 0; i < 10; ++i) pointerAt(grip + Vec2{0, 0.02f * i});
    EXPECT_FALSE(s->stay);
    EXPECT_GE(cries(*s).size(), 1u);
    EXPECT_GE(timesPlayed("hand_lamp_flash"), 1u);
}

}  // namespace sb::test
