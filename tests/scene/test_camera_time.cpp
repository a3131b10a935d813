// Camera and time: zoom steps, the pan drag and its box, the A key, the automatic slow
// motion and the banner rule, run by the scene controller's frame.
#include <memory>

#include "ads/ad_controller.h"
#include "online/ads/advert_service.h"
#include "frontend/ui/button.h"
#include "frontend/ui/canvas.h"
#include "frontend/ui/rect_transform.h"
#include "frontend/ui/ui_pointer.h"
#include "scene/camera_time.h"
#include "scene/fake_adverts.h"
#include "scene/sandbox_fixture.h"
#include "ui/camera_button.h"

namespace sb::test {

class CameraTimeTest : public SandboxTest {
protected:
    CameraTimeTest() {
        installUi(world);
        Object* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        // Zoom buttons in the top-right corner, 120 units square.
        zoomIn = zoomButton(canvas, "ZoomIn", {-20, -20});
        zoomOut = zoomButton(canvas, "ZoomOut", {-160, -20});
        d = &makeSandbox([&](display& s) {
            s.zoomI = &zoomIn->object();
            s.zoomO = &zoomOut->object();
        });
        frames(1);
    }
    cameraButton* zoomButton(Object* canvas, const char* name, Vec2 at) {
        Object* o = world.createObject(name, canvas);
        auto* r = o->addComponent<RectTransform>();
        r->setAnchorMin({1, 1});
        r->setAnchorMax({1, 1});
        r->setPivot({1, 1});
        r->setAnchoredPosition(at);
        r->setSizeDelta({120, 120});
        o->addComponent<UiImage>();
        o->addComponent<Button>();
        return o->addComponent<cameraButton>();
    }
    float size() { return camera().orthographicSize; }
    Vec2 cameraAt() { return camera().object().position(); }
    // One frame with the first touch at a screen point.
    void touchFrame(Vec2 screen, TouchPhase phase) {
        world.input.beginFrame();
        world.input.touch(1, screen, phase);
        world.frame(kFrame);
    }
    // One frame with the mouse at a screen point.
    void mouseFrame(Vec2 screen, Press press = Press::None) {
        world.input.beginFrame();
        world.input.movePointer(screen);
        if (press == Press::Down) world.input.pressPointer(screen);
        if (press == Press::Up) world.input.releasePointer(screen);
        world.frame(kFrame);
    }
    void keyFrame(const char* key) {
        world.input.beginFrame();
        world.input.pressKey(key);
        world.frame(kFrame);
    }

    cameraButton* zoomIn = nullptr;
    cameraButton* zoomOut = nullptr;
    display* d = nullptr;
};

// A zoom runs one step of 0.075 a frame until the size reaches the target or the limit;
// it stops on the first frame that finds it there, so it may overshoot by one step.
TEST_F(CameraTimeTest, ZoomStepsStopAtTheTargetOrTheLimit) {
    struct Case {
        float from;
        bool in;
        int frames;
        float reached;
    };
    for (Case c : {Case{5, true, 18, 5 - 18 * 0.075f},      // target 3.7: 3.65 after 18 frames
                   Case{9.5f, false, 7, 9.5f + 7 * 0.075f},  // target 10.8, held by the limit 10
                   Case{3.05f, true, 1, 3.05f - 0.075f}}) {  // target 1.75, held by the limit 3
        camera().orthographicSize = c.from;
        if (c.in) zoomIn->onZoomInClick();
        else zoomOut->onZoomOutClick();
        EXPECT_FLOAT_EQ(d->orthSize, c.from + (c.in ? -1.3f : 1.3f));
        frames(c.frames);
        EXPECT_NEAR(size(), c.reached, 1e-4f) << c.from;
        EXPECT_TRUE(c.in ? d->zoomIn : d->zoomOut) << c.from;
        frames(1);
        EXPECT_NEAR(size(), c.reached, 1e-4f) << c.from;
        EXPECT_FALSE(c.in ? d->zoomIn : d->zoomOut) << c.from;
    }
}

TEST_F(CameraTimeTest, ASecondZoomClickAimsFromWhereTheZoomHasReached) {
    camera().orthographicSize = 8;
    zoomIn->onZoomInClick();
    EXPECT_FLOAT_EQ(d->orthSize, 6.7f);
    frames(4);
    EXPECT_NEAR(size(), 7.7f, 1e-4f);
    zoomIn->onZoomInClick();
    EXPECT_NEAR(d->orthSize, 6.4f, 1e-4f);
}

// The camera moves against the finger and stays in its box while the finger goes on.
TEST_F(CameraTimeTest, PanningFollowsTheFingerInsideTheCameraBox) {
    d->move = true;
    const Vec2 centre{640, 360};  // 60 pixels a metre
    touchFrame(centre, TouchPhase::Began);
    EXPECT_TRUE(d->pressedMove);
    touchFrame(centre + Vec2{-600, 120}, TouchPhase::Moved);
    EXPECT_NEAR(cameraAt().x, 10, 1e-4f);
    EXPECT_NEAR(cameraAt().y, -2, 1e-4f);
    EXPECT_EQ(camera().object().position3().z, -10);
    for (float dx : {-1500.0f, -3000.0f, -6000.0f}) {
        touchFrame(centre + Vec2{dx, 3000}, TouchPhase::Moved);
        EXPECT_EQ(cameraAt().x, 25) << dx;
        EXPECT_NEAR(cameraAt().y, -5.72f, 1e-5f) << dx;
    }
    touchFrame(centre + Vec2{3000, -3000}, TouchPhase::Moved);
    EXPECT_EQ(cameraAt().x, -25);
    EXPECT_NEAR(cameraAt().y, 17.72f, 1e-5f);
    touchFrame(centre, TouchPhase::Ended);
    EXPECT_FALSE(d->pressedMove);
    touchFrame(centre + Vec2{100, 100}, TouchPhase::Began);  // a new drag starts from here
    EXPECT_NEAR(cameraAt().x, -25, 1e-4f);
}

TEST_F(CameraTimeTest, NoPanFromAPressOnAZoomButtonOrWithPanOff) {
    d->move = true;
    const float k = 720.0f / 1080;  // pixels a canvas unit
    const Vec2 onZoomIn{1280 - 80 * k, 720 - 80 * k};
    touchFrame(onZoomIn, TouchPhase::Began);
    EXPECT_TRUE(zoomIn->over);
    touchFrame(onZoomIn + Vec2{-400, 0}, TouchPhase::Moved);
    touchFrame(onZoomIn + Vec2{-800, 0}, TouchPhase::Moved);
    EXPECT_EQ(cameraAt(), (Vec2{0, 0}));
    EXPECT_FALSE(d->pressedMove);
    touchFrame(onZoomIn, TouchPhase::Ended);

    mouseFrame(onZoomIn, Press::Down);  // the same with the mouse
    mouseFrame(onZoomIn + Vec2{-400, 0});
    EXPECT_EQ(cameraAt(), (Vec2{0, 0}));
    mouseFrame(onZoomIn + Vec2{-400, 0}, Press::Up);

    d->move = false;
    touchFrame({640, 360}, TouchPhase::Began);
    touchFrame({100, 360}, TouchPhase::Moved);
    mouseFrame({640, 360}, Press::Down);
    mouseFrame({100, 360});
    EXPECT_EQ(cameraAt(), (Vec2{0, 0}));
}

// On a desktop the mouse drags the view as a finger does, and its release ends the drag.
TEST_F(CameraTimeTest, AMouseDragPansAsAFingerDoes) {
    d->move = true;
    const Vec2 centre{640, 360};  // 60 pixels a metre
    mouseFrame(centre, Press::Down);
    EXPECT_TRUE(d->pressedMove);
    mouseFrame(centre + Vec2{-600, 120});
    EXPECT_NEAR(cameraAt().x, 10, 1e-4f);
    EXPECT_NEAR(cameraAt().y, -2, 1e-4f);
    mouseFrame(centre + Vec2{-6000, 0});
    EXPECT_EQ(cameraAt().x, 25);
    mouseFrame(centre + Vec2{-6000, 0}, Press::Up);
    EXPECT_FALSE(d->pressedMove);
    mouseFrame(centre);  // the button is up: moving the mouse leaves the view alone
    EXPECT_EQ(cameraAt().x, 25);
}

// The A key steps 1 -> 0.75 -> 0.5 -> 0.25 -> 1 and sets the physics step to match.
TEST_F(CameraTimeTest, TheAKeyStepsTheTimeScaleAndItsFixedStep) {
    for (float expected : {0.75f, 0.5f, 0.25f, 1.0f}) {
        keyFrame("a");
        EXPECT_EQ(world.time.timeScale(), expected);
        EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), expected * 0.02f);
    }
    keyFrame("b");
    EXPECT_EQ(world.time.timeScale(), 1);
    // A scale that is none of the steps stays, but the step is still set from it.
    world.time.setTimeScale(0.3f);
    keyFrame("a");
    EXPECT_EQ(world.time.timeScale(), 0.3f);
    EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.006f);
}

TEST_F(CameraTimeTest, AnExplosionsSlowMotionEndsAtNormalSpeedHalfASecondLater) {
    world.time.setTimeScale(0.5f);
    world.time.setFixedDeltaTime(0.01f);
    startSlowMotion(world);
    EXPECT_EQ(world.time.timeScale(), 0.25f);
    EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.005f);
    EXPECT_TRUE(d->slowMotionGo);
    runFor(0.45);
    EXPECT_EQ(world.time.timeScale(), 0.25f);
    runFor(0.1);
    EXPECT_EQ(world.time.timeScale(), 1);  // not back to 0.5
    EXPECT_FLOAT_EQ(world.time.fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(d->slowMotionGo);
    EXPECT_EQ(d->slowMotionTimer, 0);
}

// The banner hides while the camera's lower edge is above -7.53 and comes back below it,
// asked of the advert controller only when that changes.
TEST_F(CameraTimeTest, TheBannerFollowsTheCamerasLowerEdge) {
    auto banner = std::make_shared<CountingBanner>();
    auto* ads = camera().object().addComponent<adController>();
    frames(1);
    ads->canContinue = true;
    ads->bannerView = banner;

    camera().object().setPosition({0, 0});  // lower edge -6
    frames(3);
    EXPECT_TRUE(d->bannerHiden);
    EXPECT_EQ(banner->hides, 0) << "hidden already before the controller had a banner";
    camera().object().setPosition({0, -3});  // lower edge -9
    frames(3);
    EXPECT_FALSE(d->bannerHiden);
    EXPECT_EQ(banner->shows, 1);
    camera().orthographicSize = 4;  // lower edge -7, measured a frame later
    frames(3);
    EXPECT_TRUE(d->bannerHiden);
    EXPECT_EQ(banner->hides, 1);
    EXPECT_EQ(banner->shows, 1);
}

}  // namespace sb::test
