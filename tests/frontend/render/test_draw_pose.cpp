// Bodies are drawn between their last two physics steps; what rides on them follows.
#include "fixture.h"

#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "frontend/render/draw_pose.h"

namespace sb::test {
namespace {

class DrawPoseTest : public RenderTest {
protected:
    // A body with no gravity moving right at 1 unit/s and turning at 90 degrees/s.
    RigidBody* movingBody() {
        Object* o = world->createObject("mover");
        o->setPosition({0, 0});
        auto* rb = o->addComponent<RigidBody>();
        rb->setGravityScale(0);
        rb->setVelocity({1, 0});
        rb->setAngularVelocity(90);
        return rb;
    }
    const SpriteInstance& drawnSprite(std::size_t i = 0) {
        fillWorld(*world, list);
        return list.sprites().at(i);
    }
    DrawList list;
};

TEST_F(DrawPoseTest, ABodyIsDrawnBetweenItsLastTwoSteps) {
    RigidBody* rb = movingBody();
    SpriteRenderer* r = place({0, 0}, kRedC, squareSprite(), &rb->object());
    r->object().setLocalPosition(Vec2{0, 1});  // rides on the body, one unit above its centre
    world->frame(0.02f);  // exactly one step each
    const Vec2 before = rb->object().position();
    const float turnBefore = rb->object().rotation();
    world->frame(0.02f);
    const Vec2 after = rb->object().position();
    const float turnAfter = rb->object().rotation();
    ASSERT_GT(after.x, before.x);
    ASSERT_GT(turnAfter, turnBefore);

    world->frame(0.005f);  // no step: a quarter of the way to the next one
    ASSERT_NEAR(world->time.interpolationAlpha(), 0.25f, 1e-4);
    const SpriteInstance& s = drawnSprite();
    Vec2 body;
    float degrees;
    ASSERT_TRUE(world->physics().interpolatedPose(rb->object(), 0.25f, body, degrees));
    EXPECT_NEAR(body.x, lerp(before.x, after.x, 0.25f), 1e-5);
    EXPECT_NEAR(degrees, lerp(turnBefore, turnAfter, 0.25f), 1e-3);
    // The child: one unit above the body's interpolated centre, turned with it.
    const Vec2 expected = body + rotate({0, 1}, degrees);
    EXPECT_NEAR(s.position.x, expected.x, 1e-5);
    EXPECT_NEAR(s.position.y, expected.y, 1e-5);
    EXPECT_NEAR(s.rotation, degrees, 1e-3);
    // Not where the object itself stands after the last step.
    EXPECT_GT(distance(s.position, r->object().position()), 1e-3f);
}

TEST_F(DrawPoseTest, AtTheLastStepTheDrawnPoseIsTheObjectsOwn) {
    RigidBody* rb = movingBody();
    place({0, 0}, kRedC, squareSprite(), &rb->object())->object().setLocalPosition(Vec2{0.5f, 0});
    for (int i = 0; i < 3; ++i) world->frame(0.02f);
    ASSERT_NEAR(world->time.interpolationAlpha(), 0.0f, 1e-4);
    const DrawPoser exact(*world, 1.0f);
    const Affine2 drawn = exact.transform(*rb->object().children()[0]);
    const Affine2 own = rb->object().children()[0]->localToWorld();
    EXPECT_NEAR(drawn.t.x, own.t.x, 1e-5);
    EXPECT_NEAR(drawn.t.y, own.t.y, 1e-5);
    EXPECT_NEAR(drawn.ax.x, own.ax.x, 1e-5);
}

TEST_F(DrawPoseTest, MirroredAndScaledBodiesKeepTheirShapeWhenInterpolated) {
    RigidBody* rb = movingBody();
    rb->object().setLocalScale({-2, 1});
    place({0, 0}, {1, 1, 1, 1}, halvesSprite(), &rb->object());
    world->frame(0.02f);
    world->frame(0.02f);
    world->frame(0.01f);
    const SpriteInstance& s = drawnSprite();
    EXPECT_NEAR(s.scale.x, -2, 1e-4);
    EXPECT_NEAR(s.scale.y, 1, 1e-4);
}

// Turning about the vertical axis squeezes the drawing across by the cosine, mirrored
// past 90 degrees, and a child rides along (its offset squeezed too); rotationX squeezes
// up and down. Colliders keep their flat shape.
TEST_F(DrawPoseTest, TurningAboutTheXOrYAxisSqueezesTheDrawing) {
    struct Case { float rotationX, rotationY, scaleX, scaleY; };
    for (const Case c : {Case{0, 0, 1, 1}, Case{0, 60, 0.5f, 1}, Case{0, 135, -0.7071f, 1}, Case{0, 180, -1, 1},
                         Case{60, 0, 1, 0.5f}, Case{0, 90, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "rotationX " << c.rotationX << ", rotationY " << c.rotationY);
        world = std::make_unique<World>(1);
        Object* turner = world->createObject("turner");
        turner->setPosition({1, 0});
        turner->setLocalScale({2, 2});
        place({0, 0}, kRedC, squareSprite(), turner);
        place({0, 0}, kBlueC, squareSprite(), turner)->object().setLocalPosition(Vec2{1, 0.5f});
        turner->rotationX = c.rotationX;
        turner->rotationY = c.rotationY;
        const DrawPoser poser(*world, 1.0f);
        const Affine2 own = poser.transform(*turner->children()[0]);
        EXPECT_NEAR(own.ax.x, 2 * c.scaleX, 1e-3);
        EXPECT_NEAR(own.ay.y, 2 * c.scaleY, 1e-3);
        const Vec2 child = poser.transform(*turner->children()[1]).t;
        EXPECT_NEAR(child.x, 1 + 2 * c.scaleX, 1e-3);
        EXPECT_NEAR(child.y, 2 * 0.5f * c.scaleY, 1e-3);
        EXPECT_NEAR(turner->children()[1]->position().x, 3, 1e-5);  // the object itself has not moved
    }
}

// In slow motion steps come every few frames; the drawn position must still move every
// frame, by nearly the same amount, as the body moves at a constant speed.
TEST_F(DrawPoseTest, MotionIsSmoothAtEveryTimeScale) {
    for (float scale : {1.0f, 0.5f, 0.25f}) {
        SetUp();
        RigidBody* rb = movingBody();
        rb->setAngularVelocity(0);
        place({0, 0}, kRedC, squareSprite(), &rb->object());
        world->time.setTimeScale(scale);
        world->frame(0.02f / scale);  // one step first, so there are two to draw between
        float last = drawnSprite().position.x;
        const float expectedStep = scale / 60.0f;  // units per frame at 1 unit/s
        for (int frame = 0; frame < 40; ++frame) {
            world->frame(1.0f / 60.0f);
            const float x = drawnSprite().position.x;
            EXPECT_NEAR(x - last, expectedStep, expectedStep * 0.05f) << "time scale " << scale << " frame " << frame;
            last = x;
        }
    }
}

TEST_F(DrawPoseTest, BodiesWithInterpolationOffAreDrawnWhereTheyAre) {
    RigidBody* rb = movingBody();
    const FieldInfo* f = types().find("RigidBody")->field("interpolate");
    bool off = false;
    f->assign(f->address(*rb), &off);
    place({0, 0}, kRedC, squareSprite(), &rb->object());
    world->frame(0.02f);
    world->frame(0.02f);
    world->frame(0.01f);
    EXPECT_NEAR(drawnSprite().position.x, rb->object().position().x, 1e-6);
}

TEST_F(DrawPoseTest, TheCameraOnABodyIsInterpolatedToo) {
    RigidBody* rb = movingBody();
    rb->setAngularVelocity(0);
    camera->object().setParent(&rb->object(), false);
    world->frame(0.02f);
    world->frame(0.02f);
    world->frame(0.01f);
    fillWorld(*world, list);
    Vec2 body;
    float degrees;
    ASSERT_TRUE(world->physics().interpolatedPose(rb->object(), 0.5f, body, degrees));
    EXPECT_NEAR(list.camera.position.x, body.x, 1e-5);
}

}  // namespace
}  // namespace sb::test
