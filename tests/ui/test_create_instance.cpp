// Inventory cells make items at the view's centre, the mirror switch flips new items,
// category tabs show their panel.
#include "scene/sandbox_fixture.h"
#include "ui/create_instance.h"
#include "ui/spawn.h"

namespace sb::test {

// Builds a small sandbox with a sound source and four category panels, then clicks createInstance
// components directly and checks what they leave behind. Each test reads results through d, the
// display that the component also works on: new copies arrive in globalList, mirror decides their
// facing, and itemList holds the panels. Templates have to be made before the click that copies
// them.
class CreateInstanceTest : public SandboxTest {
protected:
    CreateInstanceTest() {
        d = &makeSandbox([&](display& s) {
            s.audioSource = world.createObject("Inventory sound")->addComponent<AudioSource>();
            for (int i = 0; i < 4; ++i) s.itemList.emplace_back(world.createObject("Category"));
        });
        frames(1);
    }
    // An inactive item template and a cell that makes it.
    createInstance& cell(const std::string& item, Vec2 scale = {1, 1}) {
        Object* t = makeBox(item, {-7, 4});
        t->setLocalScale(scale);
        // The template is switched off, yet the copies are expected to be active, so making one
        // has to switch it on.
        t->setActive(false);
        world.makeTemplate(*t);
        auto* c = world.createObject(item + " cell")->addComponent<createInstance>();
        c->realItem = t;
        c->swish = ClipRef{clips[2]->name, clips[2].get()};
        return *c;
    }
    // Plain pointers let a test compare the list by identity and order, not by name.
    std::vector<Object*> listed() const {
        std::vector<Object*> out;
        for (const ObjectRef& o : d->globalList) out.push_back(o.get());
        return out;
    }

    display* d = nullptr;
};

TEST_F(CreateInstanceTest, EveryTapMakesOneMoreCopyAtTheViewsCentreAndListsIt) {
    createInstance& box = cell("box");
    camera().object().setPosition({10, 3});
    std::vector<Object*> made;
    for (int i = 0; i < 3; ++i) {
        box.OnClickCreate();
        // Relies on a new copy going to the end of globalList; the comparison after the loop then
        // catches extra or reordered entries.
        made.push_back(d->globalList.back().get());
    }
    EXPECT_EQ(listed(), made);
    for (Object* o : made) {
        EXPECT_EQ(o->name(), "box(Clone)");
        // With the camera at (10, 3) every copy lands at (10, 1.5, 100), so the template's own
        // place at (-7, 4) has no effect.
        EXPECT_EQ(o->position3(), (Vec3{10, 1.5f, 100}));
        EXPECT_EQ(o->rotation(), 0);
        EXPECT_TRUE(o->activeInHierarchy());
        EXPECT_TRUE(o->getComponent<stickPress>()->isActiveAndEnabled());
    }
    EXPECT_EQ(playsOf(d->audioSource->object()).size(), 3u);
    EXPECT_EQ(world.faults.total(), 0);
}

// Mirrored items face the other way whatever the template's own facing.
TEST_F(CreateInstanceTest, TheMirrorSwitchMakesItemsFaceLeft) {
    auto* mirror = world.createObject("Mirror")->addComponent<createInstance>();
    struct Case {
        float templateX;
        bool mirrored;
        float madeX;
    };
    for (Case c : {Case{-2, true, -2}, Case{2, true, -2}, Case{2, false, 2}, Case{-2, false, -2}}) {
        // The click toggles and the state carries over between cases, so it is sent only when the
        // wanted state differs; the second case needs none.
        if (d->mirror != c.mirrored) mirror->OnClickMirror();
        EXPECT_EQ(mirror->object().localScale(), (Vec2{c.mirrored ? -1.0f : 1.0f, 1}));
        cell("plank", {c.templateX, 3}).OnClickCreate();
        // Mirroring sets the sign rather than flipping it: 2 becomes -2 but -2 stays -2.
        // Unmirrored, the template's sign is kept.
        EXPECT_EQ(d->globalList.back()->localScale(), (Vec2{c.madeX, 3})) << c.templateX << " " << c.mirrored;
    }
}

TEST_F(CreateInstanceTest, ATabShowsOnlyItsCategory) {
    auto* tab = world.createObject("Tab")->addComponent<createInstance>();
    auto shown = [&] {
        std::vector<bool> out;
        for (const ObjectRef& o : d->itemList) out.push_back(o->activeSelf());
        return out;
    };
    // Counted from zero, so 2 shows the third of the four panels.
    tab->itemNumber = 2;
    tab->OnClickUiItem();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, false}));
    tab->itemNumber = 7;  // no such panel: all hidden
    tab->OnClickUiItem();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

// What scripted play uses: a copy made as a cell makes it, at any point.
TEST_F(CreateInstanceTest, SpawnLikeACellPlacesAtAGivenPoint) {
    Object* t = makeBox("ball", {0, 0});
    t->setActive(false);
    world.makeTemplate(*t);
    // Set directly, with no switch object, to show that the spawn function reads the flag itself.
    d->mirror = true;
    Object* made = spawnLikeACell(world, *t, {-3, 6});
    EXPECT_EQ(made->position(), (Vec2{-3, 6}));
    EXPECT_EQ(made->localScale().x, -1);
    EXPECT_EQ(listed(), std::vector<Object*>{made});
    EXPECT_TRUE(made->activeInHierarchy());
    EXPECT_TRUE(audio.plays().empty()) << "no sound without a swish";
}

}  // namespace sb::test
