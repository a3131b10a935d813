#include "scene/camera_time.h"

#include <algorithm>

#include "host/camera.h"
#include "frontend/ui/ui_pointer.h"
#include "host/world.h"
#include "scene/advert_calls.h"
#include "scene/display.h"

namespace sb {

using namespace camera_time;

namespace {

struct TimeStep {
    float from, to;
};
constexpr TimeStep kTimeSteps[] = {{1, 0.75f}, {0.75f, 0.5f}, {0.5f, 0.25f}, {0.25f, 1}};

// The scene controller sits on the main camera; it moves and zooms that one.
Camera& cameraOf(display& d) { return *require(d.getComponent<Camera>(), "camera beside display"); }

void setTime(World& world, float scale) {
    world.time.setTimeScale(scale);
    world.time.setFixedDeltaTime(scale * kFixedStepAtScale1);
}

// A press that begins on a zoom button (its label or icon included) zooms, never pans.
bool pressOnZoomButton(const display& d, Vec2 screen) {
    const Object* hit = uiObjectAt(d.world(), screen);
    if (!hit) return false;
    for (const ObjectRef* button : {&d.zoomI, &d.zoomO})
        if (hit->isDescendantOf(button->get())) return true;
    return false;
}

void panStep(display& d, const Touch& touch, Vec2& pressedPos, Vec2& cameraPos) {
    Camera& cam = cameraOf(d);
    if (touch.phase == TouchPhase::Began && !pressOnZoomButton(d, touch.position)) {
        pressedPos = cam.screenToWorld(touch.position);
        cameraPos = cam.object().position();
        d.pressedMove = true;
    }
    if (touch.phase == TouchPhase::Ended) {
        d.pressedMove = false;
    } else if (d.pressedMove) {
        // The finger's travel in world units since the drag began, measured against the
        // camera as it is now; the camera moves the other way, inside the box.
        Vec2 c = cam.object().position();
        Vec2 travel = (cam.screenToWorld(touch.position) - c) - (pressedPos - cameraPos);
        cam.object().setLocalPosition(Vec3{std::clamp(cameraPos.x - travel.x, kBoxLeft, kBoxRight),
                                           std::clamp(cameraPos.y - travel.y, kBoxBottom, kBoxTop), kCameraDepth});
    }
}

// A desktop has a mouse and no fingers: without a touch, the primary pointer's press,
// drag and release pan as a finger's began, moved and ended would.
void mousePanStep(display& d, Vec2& pressedPos, Vec2& cameraPos) {
    const Input& in = d.input();
    const Vec2 at = in.pointerPosition();
    if (in.pointerDown()) panStep(d, Touch{0, at, TouchPhase::Began}, pressedPos, cameraPos);
    if (in.pointerUp())
        panStep(d, Touch{0, at, TouchPhase::Ended}, pressedPos, cameraPos);
    else if (in.pointerHeld() && !in.pointerDown())
        panStep(d, Touch{0, at, TouchPhase::Moved}, pressedPos, cameraPos);
}

}  // namespace

std::optional<float> nextTimeScale(float current) {
    for (const TimeStep& s : kTimeSteps)
        if (current == s.from) return s.to;
    return std::nullopt;
}

void timeScaleKey(display& d) {
    if (!d.input().keyDown("a")) return;
    Time& time = d.time();
    setTime(d.world(), nextTimeScale(time.timeScale()).value_or(time.timeScale()));
}

void bannerRule(display& d) {
    // camHeight is last frame's measure (or the one made at creation).
    float lowerEdge = cameraOf(d).object().position().y - d.camHeight / 2;
    if (lowerEdge > kBannerEdge) {
        if (d.bannerHiden) return;
        d.bannerHiden = true;
        hideBanner(d.world());
    } else if (d.bannerHiden) {
        d.bannerHiden = false;
        showBanner(d.world());
    }
}

void endSlowMotion(display& d) {
    if (!d.slowMotionGo) return;
    d.slowMotionTimer += d.time().deltaTime();
    if (d.slowMotionTimer <= kSlowMotionLength) return;
    setTime(d.world(), 1);  // always back to normal, whatever step was set before
    d.slowMotionGo = false;
    d.slowMotionTimer = 0;
}

void zoomOrPanStep(display& d, Vec2& pressedPos, Vec2& cameraPos) {
    if (d.zoomIn) {
        Camera& cam = cameraOf(d);
        if (cam.orthographicSize > d.orthSize && cam.orthographicSize > kZoomInFloor)
            cam.orthographicSize -= kZoomStep;
        else
            d.zoomIn = false;
    } else if (d.zoomOut) {
        Camera& cam = cameraOf(d);
        if (cam.orthographicSize < d.orthSize && cam.orthographicSize < kZoomOutCeiling)
            cam.orthographicSize += kZoomStep;
        else
            d.zoomOut = false;
    } else if (d.move && !d.input().touches().empty()) {
        panStep(d, d.input().touches().front(), pressedPos, cameraPos);
    } else if (d.move) {
        mousePanStep(d, pressedPos, cameraPos);
    }
}

void startSlowMotion(World& world) {
    display& d = findDisplay(world);
    setTime(world, kSlowMotionScale);
    d.slowMotionGo = true;
}

}  // namespace sb
