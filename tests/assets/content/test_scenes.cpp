// Scenes: the ordered list, plain objects, copies of templates and scene references.
#include "fixture.h"

#include "host/camera.h"
#include "host/physics/collider.h"

namespace sb::test {
namespace {

constexpr const char* kCrate = R"({"name": "Crate", "tag": "item",
  "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}],
  "children": [{"name": "Lid", "components": [{"type": "Probe", "fields": {"target": "/"}}]}]})";

constexpr const char* kPlay = R"({"name": "Play", "objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 3, -10]},
   "components": [{"type": "Camera", "fields": {"orthographicSize": 6, "backgroundColor": "ink"}},
                  {"type": "Probe", "fields": {"target": "Crate(Clone)/Lid", "list": ["Crate", "Wall"]}}]},
  {"template": "Crate", "position": [3, 4], "rotation": 30,
   "overrides": [{"type": "BoxCollider", "fields": {"size": [2, 0.5]}},
                 {"path": "Lid", "type": "Probe", "fields": {"label": "placed"}}]},
  {"name": "Wall", "active": false, "children": [
    {"template": "Crate", "position": [-4, 0]}]}
]})";

TEST_F(ContentTest, SceneBuildsObjectsAndNamedCopiesOfTemplates) {
    write("templates/crate.json", kCrate);
    write("scenes/menu.json", R"({"name": "Menu", "objects": []})");
    write("scenes/play.json", kPlay);
    write("scenes/index.json", R"({"scenes": ["menu.json", "play.json"]})");
    ASSERT_TRUE(library.load(dir)) << joined(library.errorLines());
    EXPECT_EQ(library.sceneNames(), (std::vector<std::string>{"Menu", "Play"}));
    ASSERT_TRUE(library.install(world)) << joined(library.errorLines());
    ASSERT_EQ(world.sceneCount(), 2);
    EXPECT_EQ(world.sceneIndex("Play"), 1);

    world.openScene(1);
    EXPECT_EQ(world.sceneName(), "Play");
    Object* crate = world.findByName("Crate(Clone)");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->position(), (Vec2{3, 4}));
    EXPECT_FLOAT_EQ(crate->rotation(), 30);
    EXPECT_TRUE(crate->activeInHierarchy());
    // The override changed the copy, not the template.
    EXPECT_EQ(crate->getComponent<BoxCollider>()->size(), (Vec2{2, 0.5f}));
    Object* crateTemplate = world.findTemplate("Crate");
    EXPECT_EQ(crateTemplate->getComponent<BoxCollider>()->size(), (Vec2{1, 1}));
    auto* lid = crate->child(0)->getComponent<Probe>();
    EXPECT_EQ(lid->label, "placed");
    EXPECT_EQ(lid->target, crate);  // remapped into the copy

    Camera* camera = world.mainCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->orthographicSize, 6);
    EXPECT_EQ(camera->object().localPosition(), (Vec3{0, 3, -10}));
    auto* probe = camera->object().getComponent<Probe>();
    EXPECT_EQ(probe->target, crate->child(0));
    ASSERT_EQ(probe->list.size(), 2u);
    EXPECT_EQ(probe->list[0], crateTemplate);
    Object* wall = probe->list[1].get();
    ASSERT_TRUE(wall);
    EXPECT_FALSE(wall->activeSelf());
    // A copy placed under a parent is named like any copy and sits where it was put.
    ASSERT_EQ(wall->childCount(), 1u);
    EXPECT_EQ(wall->child(0)->name(), "Crate(Clone)");
    EXPECT_EQ(wall->child(0)->position(), (Vec2{-4, 0}));
    EXPECT_FALSE(wall->child(0)->activeInHierarchy());

    // The copy falls under real physics: it is a live body, not a template.
    float y = crate->position().y;
    for (int i = 0; i < 30; ++i) world.frame(1.0f / 60.0f);
    EXPECT_LT(crate->position().y, y - 0.1f);

    // Another scene replaces this one; templates stay.
    world.openScene(0);
    EXPECT_EQ(world.findByName("Crate(Clone)"), nullptr);
    EXPECT_EQ(world.mainCamera(), nullptr);
    EXPECT_EQ(world.findTemplate("Crate"), crateTemplate);
    world.openScene(1);
    EXPECT_TRUE(world.findByName("Crate(Clone)"));
}

TEST_F(ContentTest, SceneComponentsHearNothingUntilTheWholeSceneIsBuilt) {
    // A collider's body is made on enable: if the box were enabled before its fields were
    // set it would carry the default size.
    write("scenes/one.json", R"({"name": "One", "objects": [
      {"name": "floor", "components": [{"type": "BoxCollider", "fields": {"size": [24, 1]}}]}]})");
    write("scenes/index.json", R"({"scenes": ["one.json"]})");
    ASSERT_TRUE(library.load(dir)) << joined(library.errorLines());
    ASSERT_TRUE(library.install(world));
    world.openScene(0);
    auto* floor = world.findByName("floor")->getComponent<BoxCollider>();
    EXPECT_TRUE(floor->overlapsPoint({11.5f, 0}));
    EXPECT_FALSE(floor->overlapsPoint({12.5f, 0}));
}

}  // namespace
}  // namespace sb::test

namespace sb::test {
namespace {

// Wakes by hiding what it points at, as the scene controller hides the backdrops it
// does not show.
struct Hider : Component {
    ObjectRef target;
    void awake() override {
        if (Object* t = target.get()) t->setActive(false);
    }
};

// Top-level objects wake in scene order once the whole scene exists, and what an earlier
// object's awake does to a later one stands.
TEST_F(ContentTest, AnEarlierObjectsAwakeDecidesForALaterOne) {
    types().add<Hider>("Hider").field("target", &Hider::target);
    write("scenes/room.json", R"({"name": "Room", "objects": [
      {"name": "Controller", "components": [{"type": "Hider", "fields": {"target": "Backdrop2"}}]},
      {"name": "Backdrop1"},
      {"name": "Backdrop2"}]})");
    write("scenes/index.json", R"({"scenes": ["room.json"]})");
    ASSERT_TRUE(library.load(dir)) << joined(library.errorLines());
    ASSERT_TRUE(library.install(world)) << joined(library.errorLines());
    world.openScene(0);
    world.frame(1.0f / 60);
    ASSERT_TRUE(world.findByName("Backdrop1"));
    EXPECT_EQ(world.findByName("Backdrop2"), nullptr);
    for (Object* o : world.objects()) EXPECT_EQ(o->parent(), nullptr) << o->name();  // no holder left
}

}  // namespace
}  // namespace sb::test
