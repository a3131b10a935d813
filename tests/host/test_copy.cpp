// Copies: names, field values, and references remapped into the copy.
#include "fixture.h"

namespace sb::test {

// Copies object trees with world.instantiate and compares the result with the source: names, tags,
// registered field values, references and the place of a physics body. A tree is built first,
// turned into a template by makeTemplate where the test calls for one, then copied and read back
// with no frame run in between. The fixture registers Linker's fields by name but leaves out
// awoke, so a true value in a copy means that the copy itself was woken.
struct Linker : Component {
    ObjectRef target, outside;
    Ref<RigidBody> body;
    std::vector<ObjectRef> list;
    int number = 0;
    bool awoke = false;
    void awake() override { awoke = true; }
};

class Copies : public HostTest {
protected:
    Copies() {
        types()
            .add<Linker>("Linker")
            .field("target", &Linker::target)
            .field("outside", &Linker::outside)
            .field("body", &Linker::body)
            .field("list", &Linker::list)
            .field("number", &Linker::number);
    }
};

TEST_F(Copies, InsideReferencesPointIntoTheCopyOutsideOnesAreKept) {
    Object* elsewhere = world.createObject("elsewhere");
    Object* root = world.createObject("Stick");
    Object* head = world.createObject("Head", root);
    head->addComponent<RigidBody>();
    auto* link = root->addComponent<Linker>();
    link->target = head;
    link->outside = elsewhere;
    link->body = head->getComponent<RigidBody>();
    // One entry inside the tree, one outside and one empty: remapping goes entry by entry and has
    // to keep the order and the gap.
    link->list = {head, elsewhere, nullptr};
    link->number = 42;
    world.makeTemplate(*root);
    EXPECT_FALSE(head->activeInHierarchy());

    // The template is inactive, yet its copy comes out active and already awake. The suffix goes
    // on the root's name alone, so the child is still plain "Head".
    Object* copy = world.instantiate(*root, Vec2{3, 4}, 0);
    EXPECT_EQ(copy->name(), "Stick(Clone)");
    EXPECT_EQ(copy->child(0)->name(), "Head");
    EXPECT_EQ(copy->position(), (Vec2{3, 4}));
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* l = copy->getComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->awoke);
    EXPECT_EQ(l->number, 42);
    EXPECT_EQ(l->target.get(), copy->child(0));
    EXPECT_EQ(l->outside.get(), elsewhere);
    EXPECT_EQ(l->body.get(), copy->child(0)->getComponent<RigidBody>());
    ASSERT_EQ(l->list.size(), 3u);
    EXPECT_EQ(l->list[0].get(), copy->child(0));
    EXPECT_EQ(l->list[1].get(), elsewhere);
    EXPECT_EQ(l->list[2].get(), nullptr);
    // The template is untouched.
    EXPECT_EQ(link->target.get(), head);
}

// The tag's number goes with its text: into a copy, and along when the tag changes.
TEST_F(Copies, ACopyKeepsItsTagsByTextAndByNumber) {
    const TagId limb{"limb"}, untagged{"Untagged"};
    Object* root = world.createObject("Root");
    Object* arm = world.createObject("Arm", root);
    arm->setTag("limb");
    world.makeTemplate(*root);
    Object* copy = world.instantiate(*root, Vec2{0, 0}, 0);
    EXPECT_TRUE(copy->child(0)->hasTag(limb));
    EXPECT_TRUE(copy->child(0)->compareTag("limb"));
    // The root was never given a tag, so its copy must answer to "Untagged" and not pick up the
    // child's "limb".
    EXPECT_TRUE(copy->hasTag(untagged));
    EXPECT_FALSE(copy->hasTag(limb));
    copy->child(0)->setTag("arm");
    EXPECT_FALSE(copy->child(0)->hasTag(limb));
    EXPECT_TRUE(copy->child(0)->hasTag(TagId{"arm"}));
    EXPECT_TRUE(arm->hasTag(limb));  // the template keeps its own
}

TEST_F(Copies, ACopyCanBeMadeInactiveAndWakesWhenActivated) {
    Object* root = world.createObject("Box");
    root->addComponent<Linker>();
    // The source is a live object here, not a template, and its own awoke is already true. The
    // false in the placement makes the copy inactive, so awake() has to wait for setActive(true).
    Object* copy = world.instantiate(*root, Placement{{}, {}, nullptr, false});
    auto* l = copy->getComponent<Linker>();
    EXPECT_FALSE(l->awoke);
    copy->setActive(true);
    EXPECT_TRUE(l->awoke);
    // A copy of a copy gets the suffix again, as any copy does.
    EXPECT_EQ(world.instantiate(*copy)->name(), "Box(Clone)(Clone)");
}

TEST_F(Copies, ACopyOfABodyStartsWhereItIsPlaced) {
    Object* tmpl = box("crate", {0, 0});
    world.makeTemplate(*tmpl);
    Object* copy = world.instantiate(*tmpl, Vec2{5, 8}, 30);
    auto* rb = copy->getComponent<RigidBody>();
    // No step has run yet: the body must exist as soon as the copy does, and at (5, 8) rather than
    // at the template's (0, 0).
    ASSERT_NE(rb->body(), nullptr);
    EXPECT_NEAR(rb->worldCenterOfMass().x, 5, 1e-4);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 8, 1e-4);
    EXPECT_NEAR(copy->rotation(), 30, 1e-4);
}

}  // namespace sb::test
