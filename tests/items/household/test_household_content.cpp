// What the household components ask of their templates and of the scene controller.
#include "figures/stick.h"
#include "frontend/audio/audio_source.h"
#include "household_fixture.h"
#include "items/household/beer.h"
#include "items/household/blunt.h"
#include "items/household/food.h"
#include "items/household/naocare.h"
#include "items/household/teg.h"

namespace sb::test {

namespace {

// Goes through the whole component list because getComponent hands back a single collider, while a
// bottle carries several.
int solidColliders(const Object& o) {
    int n = 0;
    for (Component* c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c)) n += !col->isTrigger();
    return n;
}

}  // namespace

// Adds no helpers; it gives these checks a suite name of their own. They read the shipped
// templates and the scene controller's tables directly, without making copies or running physics.
class HouseholdContentTest : public HouseholdTest {};

TEST_F(HouseholdContentTest, EveryItemCarriesTheBehaviourItsNameAsksFor) {
    struct Case {
        const char* name;
        bool (*carries)(const Object&);
    };
    // The lambdas capture nothing, so they fit a plain function pointer. For drinks and food the
    // component alone is not enough: an amount of zero would make the item do nothing, so it must
    // be positive.
    const Case cases[] = {
        {"pendrek", [](const Object& o) { return o.getComponent<Pendrek>() != nullptr; }},
        {"makaze", [](const Object& o) { return o.getComponent<Pendrek>() != nullptr; }},
        {"sok", [](const Object& o) { return o.getComponent<Pendrek>() != nullptr; }},
        {"pegla", [](const Object& o) { return o.getComponent<Pendrek>() != nullptr; }},
        {"teg", [](const Object& o) { return o.getComponent<Teg>() != nullptr; }},
        {"kaktus", [](const Object& o) { return o.getComponent<Kaktus>() != nullptr; }},
        {"hat", [](const Object& o) { return o.getComponent<Naocare>() != nullptr; }},
        {"kafa", [](const Object& o) { auto* d = o.getComponent<NapitakEffect>(); return d && d->damage > 0; }},
        {"jabuka", [](const Object& o) { auto* f = o.getComponent<Hrana>(); return f && f->addHealth > 0; }},
        {"sendvic", [](const Object& o) { auto* f = o.getComponent<Hrana>(); return f && f->addHealth > 0; }},
        {"bottle1", [](const Object& o) { return o.getComponent<Beer>() != nullptr; }},
        {"bottle2", [](const Object& o) { return o.getComponent<Beer>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* t = world.findTemplate(c.name);
        // Stops here because the next step dereferences the template; the names after a missing
        // one are then not checked.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(c.carries(*t));
    }
}

// What is left of a bottle is drawn where its first collider is.
TEST_F(HouseholdContentTest, TheBottlesBreakIntoTheirFirstColliderWithTheirOwnGlassSound) {
    // The size has to exceed the index, not just equal it, before the entry may be read; the next
    // check makes sure the entry holds a sprite before it is dereferenced.
    ASSERT_GT(scene->beer.size(), static_cast<std::size_t>(Beer::kBrokenSprite));
    ASSERT_TRUE(scene->beer[Beer::kBrokenSprite]);
    const Sprite& broken = *scene->beer[Beer::kBrokenSprite].sprite;
    for (const char* name : {"bottle1", "bottle2"}) {
        SCOPED_TRACE(name);
        Object* t = world.findTemplate(name);
        // Breaking leaves just the first collider, so a bottle needs a second one for the break to
        // change its shape.
        ASSERT_GE(solidColliders(*t), 2);
        ASSERT_NE(t->getComponent<AudioSource>(), nullptr);
        EXPECT_EQ(t->getComponent<AudioSource>()->clip.name, "glass_break");
        // The first collider sits in the bottom half, where the broken picture is drawn.
        const Collider& first = *t->getComponent<Collider>();
        // Both heights are measured from the bottle's own origin: the collider's centre must lie
        // below it, and the broken picture may reach less than 0.1 above it. A top edge at 0.05
        // passes, one at 0.2 fails.
        EXPECT_LT(first.offset().y, 0);
        EXPECT_LT(broken.bounds.max.y, 0.1f);
    }
}

TEST_F(HouseholdContentTest, TheSceneControllerHasTheEatingSoundTheBrokenBottleAndTheHookTemplate) {
    ASSERT_GT(scene->sounds.size(), static_cast<std::size_t>(Hrana::kEatSound));
    EXPECT_EQ(scene->sounds[Hrana::kEatSound].name, "food_bite");
    ASSERT_GT(scene->beer.size(), static_cast<std::size_t>(Beer::kBrokenSprite));
    EXPECT_TRUE(scene->beer[Beer::kBrokenSprite]);
    ASSERT_TRUE(scene->heklicaCopy);
    const Object& hook = *scene->heklicaCopy.get();
    // It has to be a template, since shots are instantiated from it and the original must not take
    // part in the scene.
    EXPECT_TRUE(hook.isTemplate());
    EXPECT_NE(hook.getComponent<Heklica>(), nullptr);
    EXPECT_FALSE(hook.getComponent<Heklica>()->ispaljeno) << "harmless until a machine fires it";
    EXPECT_EQ(hook.getComponent<stickPress>(), nullptr) << "a shot, not something to pick up";
}

TEST_F(HouseholdContentTest, TheBarHasFourHiddenPlatesAndEveryFigureAHiddenHat) {
    Object* bar = world.findTemplate("sipka");
    // A lower bound: the bar may have further children, but the plates must come first, because
    // they are found by child index from 0 up to kPlates.
    ASSERT_GE(bar->childCount(), static_cast<std::size_t>(Teg::kPlates));
    for (std::size_t i = 0; i < Teg::kPlates; ++i) {
        EXPECT_FALSE(bar->child(i)->activeSelf()) << i;
        EXPECT_NE(bar->child(i)->getComponent<SpriteRenderer>(), nullptr) << i;
    }
    for (const ObjectRef& f : scene->stickId) {
        SCOPED_TRACE(f->name());
        ASSERT_GE(f->childCount(), 1u);
        ASSERT_GE(f->child(0)->childCount(), 2u);
        // The hat is found by position, not by name: the second child of the figure's first child.
        // Reordering either level in the content would make this pick another object, and the two
        // counts above keep the indexing within range.
        const Object& hat = *f->child(0)->child(1);
        EXPECT_FALSE(hat.activeSelf());
        EXPECT_NE(hat.getComponent<SpriteRenderer>(), nullptr);
    }
}

}  // namespace sb::test
