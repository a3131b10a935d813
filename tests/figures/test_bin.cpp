// The trash bin: the pointer's checker collider entering it removes the held object.
#include "frontend/ui/canvas.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/ui_pointer.h"
#include "scene/sandbox_fixture.h"

namespace sb::test {

class BinTest : public SandboxTest {
protected:
    // A bin placed straight in the world: a gravity-free dynamic body with a trigger box.
    Object* makeWorldBin(Vec2 at) {
        Object* o = world.createObject("Bin");
        o->setLayer(kIgnoreRaycast);
        o->setPosition(at);
        o->addComponent<RigidBody>()->setGravityScale(0);
        auto* box = o->addComponent<BoxCollider>();
        box->setSize({2, 2});
        box->setTrigger(true);
        o->addComponent<bin>();
        return o;
    }
    void dragTo(Vec2 to, int frameCount = 60) {
        Vec2 from = anchor->position();
        for (int i = 1; i <= frameCount; ++i) pointerAt(lerp(from, to, static_cast<float>(i) / frameCount));
    }
};

TEST_F(BinTest, DraggingTheHeldObjectOntoTheBinRemovesItAndItsFather) {
    display& d = makeSandbox();
    ObjectRef theBin = makeWorldBin({6, 1});
    ObjectRef whole = world.createObject("compound");
    ObjectRef part = makeBox("part", {0, 1});
    part->getComponent<stickPress>()->father = whole;
    ObjectRef bystander = makeBox("box(Clone)", {-4, 1});
    frames(1);

    pointerAt({0, 1}, Press::Down);
    d.tank2Button->setActive(true);
    dragTo({6, 1});
    EXPECT_EQ(part, nullptr);
    EXPECT_EQ(whole, nullptr);
    EXPECT_NE(bystander, nullptr);
    EXPECT_NE(theBin, nullptr);
    EXPECT_EQ(d.pressedInst, nullptr);
    EXPECT_EQ(anchorHinge().connectedBody(), nullptr);
    EXPECT_FALSE(d.tank2Button->activeSelf());
    pointerAt({6, 1}, Press::Up);
    EXPECT_EQ(world.faults.total(), 0);
}

// Only the pointer's checker counts: an item that falls through the bin by itself stays,
// and so does the object held elsewhere.
TEST_F(BinTest, AnItemFallingThroughTheBinIsNotRemoved) {
    display& d = makeSandbox();
    makeWorldBin({6, 1});
    ObjectRef held = makeBox("box(Clone)", {-4, 1});
    ObjectRef falling = makeBox("ball(Clone)", {6, 4});
    frames(1);
    pointerAt({-4, 1}, Press::Down);
    for (int i = 0; i < 90; ++i) pointerAt({-4, 1});
    EXPECT_LT(falling->position().y, -2.0f) << "it fell through the bin";
    EXPECT_NE(falling, nullptr);
    EXPECT_NE(held, nullptr);
    EXPECT_EQ(d.pressedInst, held);
}

// On screen the bin is a picture in the inventory bar: its trigger follows the picture
// into the world, and it grows while the pointer is over it.
TEST_F(BinTest, TheBinKeepsItsTriggerUnderItsPictureAndGrowsUnderThePointer) {
    makeSandbox();
    installUi(world);
    Object* canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>();
    Object* o = world.createObject("Bin", canvas);
    o->setLayer(kIgnoreRaycast);
    auto* rect = o->addComponent<RectTransform>();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setAnchoredPosition({300, 240});
    rect->setSizeDelta({180, 120});
    o->addComponent<UiImage>();
    o->addComponent<RigidBody>()->setGravityScale(0);
    auto* trigger = o->addComponent<BoxCollider>();
    trigger->setTrigger(true);
    auto* b = o->addComponent<bin>();
    frames(1);

    // 1280x720 against 1080 reference units: 2/3 pixel a unit; the camera shows 60 pixels a metre.
    const float k = 720.0f / 1080.0f;
    const Vec2 centre = camera().screenToWorld({300 * k, 240 * k});
    EXPECT_NEAR(o->position().x, centre.x, 1e-3f);
    EXPECT_NEAR(o->position().y, centre.y, 1e-3f);
    EXPECT_NEAR(trigger->size().x, 180 * k / 60, 1e-3f);
    EXPECT_NEAR(trigger->size().y, 120 * k / 60, 1e-3f);

    pointerAt(centre);
    EXPECT_TRUE(b->over);
    EXPECT_NEAR(o->localScale().x, 1.15f, 1e-6f);
    EXPECT_NEAR(o->localScale().y, 1.15f, 1e-6f);
    EXPECT_NEAR(trigger->size().x * o->localScale().x, 1.15f * 180 * k / 60, 1e-3f) << "the trigger grows with it";
    pointerAt(centre + Vec2{0.1f, 0});
    EXPECT_NEAR(o->localScale().x, 1.15f, 1e-6f) << "moving over it grows it once";

    pointerAt({0, 5});
    EXPECT_FALSE(b->over);
    EXPECT_NEAR(o->localScale().x, 1, 1e-6f);
    EXPECT_NEAR(o->localScale().y, 1, 1e-6f);
}

}  // namespace sb::test
