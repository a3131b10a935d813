/*
 * Checks and stores the time scale and fixed step; a refused value is logged and the old one
 * stays. A scale of 0 is accepted.
 */
#include "host/time.h"

#include <cmath>

#include "host/log.h"

namespace sb {

void Time::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        log::warn("time scale {} refused", scale);
        return;
    }
    timeScale_ = scale;
}

void Time::setFixedDeltaTime(float step) {
    if (!std::isfinite(step) || step <= 0 || step > 1) {
        log::warn("fixed step {} refused", step);
        return;
    }
    fixedDeltaTime_ = step;
}

}  // namespace sb
