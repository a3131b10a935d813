#pragma once
// The camera and time duties of the scene controller, run from its frame in this order:
// the time-scale key, the banner rule, (measure, done by display), the end of an
// automatic slow motion, (advert pacing), one zoom or pan step. Also the one entry the
// explosions use to start the automatic slow motion.
#include <optional>

#include "host/math.h"

namespace sb {

class World;
class display;

// Time-scale steps, shared by the A key and the slow-motion button:
// 1 -> 0.75 -> 0.5 -> 0.25 -> 1. Any other value is not a step (nullopt).
std::optional<float> nextTimeScale(float current);

// The A key: steps the time scale, then sets the fixed step to time scale x 0.02.
void timeScaleKey(display& d);
// Hides the advert banner while the camera's lower edge is above -7.53 and shows it again
// at or below; the banner is touched only on a change.
void bannerRule(display& d);
// Ends an automatic slow motion once it has run 0.5 s of game time: time scale 1 again.
void endSlowMotion(display& d);
// One of, by precedence: a zoom-in step, a zoom-out step, a pan step with the first touch
// (or, with no touch, with the mouse: press, drag, release).
// `pressedPos` and `cameraPos` are the controller's record of where the pan drag began.
void zoomOrPanStep(display& d, Vec2& pressedPos, Vec2& cameraPos);

// An explosion's slow motion: time scale 0.25, fixed step 0.25 x 0.02, and the scene
// controller's `slowMotionGo`, so that it ends by itself half a second of game time later.
void startSlowMotion(World& world);

namespace camera_time {
constexpr float kFixedStepAtScale1 = 0.02f;
constexpr float kSlowMotionScale = 0.25f;
constexpr float kSlowMotionLength = 0.5f;    // seconds of game time
constexpr float kZoomStep = 0.075f;          // half-height per frame, not scaled by time
constexpr float kZoomInFloor = 3, kZoomOutCeiling = 10;
constexpr float kBoxLeft = -25, kBoxRight = 25, kBoxBottom = -5.72f, kBoxTop = 17.72f;
constexpr float kCameraDepth = -10;
constexpr float kBannerEdge = -7.53f;        // the camera's lower edge
}  // namespace camera_time

}  // namespace sb
