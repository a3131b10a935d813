// Templates: hierarchies, transforms, field values and references.
#include "fixture.h"

#include "host/physics/collider.h"
#include "host/physics/joint.h"

namespace sb::test {
namespace {

// Stick refers to Rope, which sorts after it, and to objects that come later in its own file.
constexpr const char* kStick = R"({
  "name": "Stick", "tag": "stick", "layer": 8,
  "transform": {"position": [1, 2, -3], "rotation": 15, "scale": [-1, 2]},
  "components": [
    {"type": "Probe", "fields": {
      "target": "Body/Head", "body": "Body", "list": ["/", "Rope", "/Body"],
      "sprite": "dot", "clip": "beep", "tint": "sun", "power": 2.5, "count": 3, "label": "hi"}}
  ],
  "children": [
    {"name": "Body", "tag": "telo1",
     "components": [{"type": "RigidBody", "fields": {"mass": 4, "gravityScale": 0.5}},
                    {"type": "BoxCollider", "fields": {"size": [0.4, 1.2]}}],
     "children": [
       {"name": "Head", "tag": "glava", "active": false, "transform": {"position": [0, 0.9]},
        "components": [{"type": "RigidBody"},
                       {"type": "CircleCollider", "fields": {"radius": 0.3, "isTrigger": true}},
                       {"type": "HingeJoint", "enabled": false,
                        "fields": {"connectedBody": "Body", "breakForce": 800, "useMotor": true}}]}
     ]}
  ]
})";
// Its own active flag is off, so the test can tell a flag read from the file from the inactivity
// that comes with being a template.
constexpr const char* kRope = R"({"name": "Rope", "active": false,
  "components": [{"type": "DistanceJoint", "fields": {"maxDistanceOnly": true}}]})";

// Loads two templates that depend on each other's names, installs them, checks each value against
// the JSON, and finally makes a copy to see which references move with it.
TEST_F(ContentTest, TemplateHierarchyGetsItsTransformFieldsAndReferences) {
    // The subfolder and the lower-case file name play no part in the lookups below, which use the
    // "name" inside the file.
    write("templates/figures/stick.json", kStick);
    write("templates/rope.json", kRope);
    ASSERT_TRUE(library.load(dir)) << joined(library.errorLines());
    // Nothing reaches the world before install.
    EXPECT_TRUE(world.objects().empty());
    ASSERT_TRUE(library.install(world)) << joined(library.errorLines());

    Object* stick = world.findTemplate("Stick");
    Object* rope = world.findTemplate("Rope");
    ASSERT_TRUE(stick && rope);
    EXPECT_TRUE(stick->isTemplate());
    // A template counts as inactive in the hierarchy although its own flag, checked next, is on.
    // Copies depend on that flag surviving.
    EXPECT_FALSE(stick->activeInHierarchy());
    EXPECT_TRUE(stick->activeSelf());
    EXPECT_FALSE(rope->activeSelf());
    EXPECT_EQ(stick->tag(), "stick");
    EXPECT_EQ(stick->layer(), 8);
    EXPECT_EQ(stick->localPosition(), (Vec3{1, 2, -3}));
    EXPECT_FLOAT_EQ(stick->localRotation(), 15);
    EXPECT_EQ(stick->localScale(), (Vec2{-1, 2}));

    // Child counts are asserted before child() is called, so a wrongly built hierarchy ends the
    // test and not the process.
    ASSERT_EQ(stick->childCount(), 1u);
    Object* body = stick->child(0);
    ASSERT_EQ(body->childCount(), 1u);
    Object* head = body->child(0);
    EXPECT_EQ(body->tag(), "telo1");
    EXPECT_FALSE(head->activeSelf());
    // The file gives this position with two numbers only, so just x and y are compared.
    EXPECT_EQ(head->localPosition().xy(), (Vec2{0, 0.9f}));
    EXPECT_EQ(body->getComponent<RigidBody>()->mass(), 4);
    EXPECT_EQ(body->getComponent<BoxCollider>()->size(), (Vec2{0.4f, 1.2f}));
    EXPECT_TRUE(head->getComponent<CircleCollider>()->isTrigger());

    auto* hinge = head->getComponent<HingeJoint>();
    ASSERT_TRUE(hinge);
    // "enabled" stands beside "fields" in the JSON, not inside it, and belongs to the component as
    // a whole.
    EXPECT_FALSE(hinge->enabled());
    // Head writes "Body" and gets its own parent, so the path is not searched for beneath the
    // object that holds the reference.
    EXPECT_EQ(hinge->connectedBody(), body->getComponent<RigidBody>());
    EXPECT_EQ(hinge->breakForce(), 800);
    EXPECT_TRUE(hinge->useMotor());

    auto* probe = stick->getComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->target, head);
    // The text "Body" gives an object in the list below but a RigidBody here: the type of the
    // field decides what a path yields.
    EXPECT_EQ(probe->body, body->getComponent<RigidBody>());
    ASSERT_EQ(probe->list.size(), 3u);
    EXPECT_EQ(probe->list[0], stick);  // "/" is the template root
    EXPECT_EQ(probe->list[1], rope);   // another template, by name
    EXPECT_EQ(probe->list[2], body);
    // Compares pointers, so the probe must share the library's sprite and not hold an equal one.
    EXPECT_EQ(probe->sprite.sprite, library.sprite("dot"));
    EXPECT_EQ(probe->sprite.name, "dot");
    ASSERT_TRUE(probe->clip.clip);
    EXPECT_EQ(probe->clip.clip, library.clip("beep"));
    // The tolerance leaves room for a length that is rounded to whole samples.
    EXPECT_NEAR(probe->clip.clip->length(), 0.1f, 0.01f);
    EXPECT_EQ(probe->tint, (Color{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(probe->power, 2.5f);
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->label, "hi");

    // The references inside the template are inside references: a copy points at itself,
    // and keeps pointing at the other template.
    Object* copy = world.instantiate(*stick, Vec2{0, 5}, 0);
    auto* copied = copy->getComponent<Probe>();
    // The template's target was Body/Head; in the copy it must be the copy's own Head, reached as
    // first child of first child.
    EXPECT_EQ(copied->target, copy->child(0)->child(0));
    EXPECT_EQ(copied->list[0], copy);
    // Rope lies outside the copied hierarchy, so there is nothing to remap it to.
    EXPECT_EQ(copied->list[1], rope);
}

// Installing the same library twice makes the second attempt clash with the first one's template.
TEST_F(ContentTest, InstallRefusesNamesTheWorldAlreadyHas) {
    write("templates/rope.json", kRope);
    ASSERT_TRUE(library.load(dir));
    ASSERT_TRUE(library.install(world));
    // Counted after the first install, so an unchanged count shows that the refused one added
    // nothing, not even in part.
    std::size_t before = world.objects().size();
    EXPECT_FALSE(library.install(world));
    EXPECT_EQ(world.objects().size(), before);
    // A clash found by install is reported through the same list as load errors, with the file
    // that defines the name.
    ASSERT_EQ(library.errorLines().size(), 1u);
    EXPECT_EQ(library.errorLines()[0], at("templates/rope.json", "name: the world already has a template named \"Rope\""));
}

}  // namespace
}  // namespace sb::test
