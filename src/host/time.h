#pragma once
// Game time. Components see frame time scaled by the time scale; physics steps by the fixed
// step, which is itself a setting components may change (slow motion shortens it).
#include <cstdint>

namespace sb {

class Time {
public:
    // The scaled frame time, or the fixed step while fixed-step handlers run.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }  // game seconds since start
    double unscaledTime() const { return unscaledTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);        // refuses negative or non-finite values
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step);    // refuses values outside (0, 1]
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    int targetFrameRate = 60;

    // How far drawing is between the last two physics steps (0..1).
    float interpolationAlpha() const { return alpha_; }
    // During a fixed step: where the end of that step falls in this frame's time, from 0
    // (the last frame's end) to 1 (this frame's end); 1 outside fixed steps. Lets input
    // sampled once a frame be placed where it was at each step's end.
    float stepEndInFrame() const {
        if (!inFixedStep_ || !(deltaTime_ > 0)) return 1;
        const double f = 1.0 - accumulator_ / deltaTime_;
        return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
    }

private:
    friend class World;
    float timeScale_ = 1, fixedDeltaTime_ = 0.02f, maximumDeltaTime_ = 1.0f / 3.0f;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, alpha_ = 1;
    double time_ = 0, unscaledTime_ = 0, accumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace sb
