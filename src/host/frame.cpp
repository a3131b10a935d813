// The frame order. Everything the host does in a frame happens here, in this order.
#include <algorithm>
#include <chrono>

#include <box2d/box2d.h>

#include "host/camera.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"
#include "host/pointer_tracker.h"
#include "host/world.h"

namespace sb {

namespace {
using ProfileClock = std::chrono::steady_clock;
double msSince(ProfileClock::time_point from) {
    return std::chrono::duration<double, std::milli>(ProfileClock::now() - from).count();
}
}  // namespace

void World::frame(float realSeconds) {
    const ProfileClock::time_point frameStart = ProfileClock::now();
    FrameCost cost;
    if (!(realSeconds >= 0)) realSeconds = 0;  // also catches NaN
    realSeconds = std::min(realSeconds, time.maximumDeltaTime_);
    time.unscaledDeltaTime_ = realSeconds;
    time.deltaTime_ = realSeconds * time.timeScale_;
    time.time_ += time.deltaTime_;
    time.unscaledTime_ += realSeconds;
    ++time.frameCount_;
    cost.realSeconds = realSeconds;

    // 1. Fixed steps: handlers, one physics step, its contact events, routines waiting
    //    for a step.
    time.accumulator_ += time.deltaTime_;
    while (time.accumulator_ + 1e-9 >= time.fixedDeltaTime_) {
        float step = time.fixedDeltaTime_;
        time.accumulator_ -= step;
        runStarts();
        time.inFixedStep_ = true;
        runHandlers(fixedUpdaters_, "fixedUpdate", &Component::fixedUpdate);
        time.inFixedStep_ = false;
        physics_->step(step);
        cost.physicsMs += physics_->b2().GetProfile().step;  // Box2D's own timer, in ms
        physics_->dispatchEvents();
        routines.resume(WaitKind::FixedStep, time.time_);
    }
    time.alpha_ = time.fixedDeltaTime_ > 0
                      ? static_cast<float>(std::clamp(time.accumulator_ / time.fixedDeltaTime_, 0.0, 1.0))
                      : 1.0f;

    // 2. Pointer events on screen UI, then on world colliders.
    runPointerEvents();

    // 3. Start for components that have not started; every-frame handlers.
    runStarts();
    runHandlers(input.pointerDown() || input.pointerUp() ? updaters_ : everyFrameUpdaters_, "update",
                &Component::update);

    // 4. Timed routines whose wait has elapsed, and timed removals that are due.
    routines.resume(WaitKind::Seconds, time.time_);
    routines.resume(WaitKind::Frame, static_cast<double>(time.frameCount_) - 0.5);
    runTimedRemovals();

    // 5. End of frame: pending removals take effect (and a requested scene load).
    endOfFrame();

    // 6. Drawing.
    cost.gameMs = msSince(frameStart) - cost.physicsMs;
    const ProfileClock::time_point drawStart = ProfileClock::now();
    if (hooks.draw) hooks.draw(*this);
    cost.drawMs = msSince(drawStart);
    profile.record(cost);
}

// Handlers added while the list is gone through run from the next frame on; none leaves
// the list before the frame ends. The components and their objects lie all over the heap:
// each is asked for a few handlers ahead, so it arrives while earlier handlers run.
void World::runHandlers(const std::vector<Component*>& due, const char* event, void (Component::*handler)()) {
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0, n = due.size(); i < n; ++i) {
        if (i + 2 * kAhead < n) __builtin_prefetch(due[i + 2 * kAhead]);
        if (i + kAhead < n) __builtin_prefetch(due[i + kAhead]->object_);
        Component* c = due[i];
        if (!c->pendingRemoval_ && c->started_ && c->isActiveAndEnabled()) invoke(*c, event, [&] { (c->*handler)(); });
    }
}

void World::runStarts() {
    // Components enabled by a start handler start in the next round. One switched off
    // since it was listed leaves the list: switching it on lists it again.
    std::vector<Component*>& batch = starting_;
    batch.clear();
    batch.swap(starters_);
    for (Component* c : batch) {
        c->startListed_ = false;
        if (c->started_ || c->pendingRemoval_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        if (c->type_->events & Event::Start) invoke(*c, "start", [&] { c->start(); });
    }
    batch.clear();
}

void World::runPointerEvents() {
    bool uiTook = hooks.uiPointer && hooks.uiPointer(*this);
    Object* over = nullptr;
    Camera* cam = mainCamera();
    if (!uiTook && cam) {
        Vec2 p = cam->screenToWorld(input.pointerPosition());
        if (Collider* c = physics_->overlapPoint(p)) over = &c->object();
    }
    pointer_.hover(over);
    if (input.pointerDown() && over) pointer_.press(over);
    if (input.pointerUp()) pointer_.release();
}

void World::runTimedRemovals() {
    for (auto& r : timedRemovals_)
        if (r.at <= time.time_) {
            destroy(r.object.get());
            r.object = nullptr;
        }
    std::erase_if(timedRemovals_, [](const TimedRemoval& r) { return !r.object; });
}

void World::endOfFrame() {
    // Removal handlers may remove more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<ComponentRefBase> comps;
        comps.swap(pendingComponents_);
        for (auto& ref : comps)
            if (Component* c = ref.getBase()) destroyComponentNow(*c);
        std::vector<ObjectRef> objs;
        objs.swap(pendingObjects_);
        for (auto& ref : objs)
            if (Object* o = ref.get()) destroyNow(*o);
    }
    routines.collect();
    if (graveyardIsFull()) flushGraveyard();
    if (pendingScene_) {
        int index = *pendingScene_;
        pendingScene_.reset();
        openScene(index);
    }
}

void World::openScene(int index) {
    if (index < 0 || index >= sceneCount()) return;
    unloadScene();
    sceneName_ = scenes_[index].name;
    scenes_[index].build(*this);
}

}  // namespace sb
