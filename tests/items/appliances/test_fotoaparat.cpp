// The camera's flash: shown by a photo, hidden a second of game time later, and never left
// up by a camera that goes away before its second is over.
#include "game_fixture.h"
#include "items/appliances/fotoaparat.h"

namespace sb::test {
namespace {

class FotoaparatTest : public GameTest {
protected:
    FotoaparatTest() {
        flash = world.createObject("CameraFlash");
        flash->setActive(false);
        makeDisplay([&](display& d) { d.blicFotoaparat = flash; });
        Object* o = world.createObject("fotoaparat(Clone)");
        o->addComponent<AudioSource>()->clip = ClipRef{clips[2]->name, clips[2].get()};
        camera = o->addComponent<Fotoaparat>();
    }
    Object* flash = nullptr;
    Fotoaparat* camera = nullptr;
};

TEST_F(FotoaparatTest, APhotoShowsTheFlashForOneSecondAndClicks) {
    camera->TakePhoto();
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_EQ(playsOf(camera->object()).size(), 1u);
    runFor(0.95);
    EXPECT_TRUE(flash->activeSelf());
    runFor(0.1);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(FotoaparatTest, ASecondPhotoKeepsTheFlashUpAWholeSecondFromIt) {
    camera->TakePhoto();
    runFor(0.5);
    camera->TakePhoto();
    runFor(0.8);  // 1.3 s after the first
    EXPECT_TRUE(flash->activeSelf());
    runFor(0.25);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(FotoaparatTest, TheFlashWaitsOnGameTime) {
    world.time.setTimeScale(0.25f);
    camera->TakePhoto();
    runFor(0.9);  // game time: 3.6 s of real time
    EXPECT_TRUE(flash->activeSelf());
    runFor(0.15);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(FotoaparatTest, ACameraRemovedOrPutAwayWhileItsFlashShowsTakesTheFlashWithIt) {
    camera->TakePhoto();
    frames(3);
    world.destroy(&camera->object());
    frames(1);
    EXPECT_FALSE(flash->activeSelf());

    Object* other = world.createObject("fotoaparat(Clone)");
    other->addComponent<AudioSource>();
    other->addComponent<Fotoaparat>()->TakePhoto();
    frames(3);
    other->setActive(false);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(FotoaparatTest, WithoutAFlashInTheSceneAPhotoIsAFault) {
    scene->blicFotoaparat = ObjectRef{};
    world.invoke(*camera, "TakePhoto", [&] { camera->TakePhoto(); });
    EXPECT_EQ(world.faults.entries().size(), 1u);
    EXPECT_TRUE(playsOf(camera->object()).empty());
}

}  // namespace
}  // namespace sb::test
