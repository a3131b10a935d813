// The content that ships with the game loads cleanly and plays.
#include "game_types.h"
#include "platform/content/fixture.h"

#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sb::test {
namespace {

TEST_F(ContentTest, ShippedContentLoadsAndItsBuiltinScenePlays) {
    registerAllTypes();  // shipped content uses every component type the game has
    ASSERT_TRUE(library.load(STICKBOX_CONTENT_DIR)) << joined(library.errorLines());
    ASSERT_TRUE(library.install(world)) << joined(library.errorLines());

    // One compact palette for the game, and a sprite for every prop.
    EXPECT_GE(library.palette().size(), 12u);
    EXPECT_LE(library.palette().size(), 40u);
    for (const char* name : {"box", "ball", "floor"}) EXPECT_TRUE(library.sprite(name)) << name;

    int scene = world.sceneIndex("Builtin");
    ASSERT_GE(scene, 0);
    world.openScene(scene);
    Camera* camera = world.mainCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->object().name(), "Main Camera");

    std::vector<Object*> floors = world.findWithTag("floor");
    ASSERT_EQ(floors.size(), 1u);
    auto* floorBox = floors[0]->getComponent<BoxCollider>();
    ASSERT_TRUE(floorBox);
    EXPECT_EQ(floors[0]->getComponent<RigidBody>(), nullptr);  // static

    std::vector<Object*> props;
    for (Object* o : world.objects())
        if (o->activeInHierarchy() && (o->name() == "box(Clone)" || o->name() == "ball(Clone)")) props.push_back(o);
    ASSERT_EQ(props.size(), 6u);

    // Everything falls and comes to rest on the floor, not through it.
    for (int i = 0; i < 600; ++i) world.frame(1.0f / 60.0f);
    float floorTop = floors[0]->position().y + floorBox->size().y * 0.5f;
    for (Object* p : props) {
        ASSERT_TRUE(p->getComponent<RigidBody>());
        EXPECT_GT(p->position().y, floorTop) << p->name();
        EXPECT_LT(p->position().y, floorTop + 3.0f) << p->name();
    }
}

TEST(ShippedContentDir, FindsTheSourceTreeContentInADevelopmentBuild) {
    std::filesystem::path dir = shippedContentDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "scenes" / "index.json"));
}

}  // namespace
}  // namespace sb::test
