/*
 * Direction and scale helpers for the spinning items; the caller owns the swing's direction flag.
 */
#include "items/spinning/swing.h"

#include "host/object.h"

namespace sb {

Vec2 upDirection(const Object& o) { return rotate({0, 1}, o.rotation()); }

void swingScale(Object& o, float step, bool& narrowing, SwingEnds ends) {
    Vec2 s = o.localScale();
    s.x += narrowing ? -step : step;
    o.setLocalScale(s);
    const bool past = ends == SwingEnds::PastEnds;
    // The scale is not clamped: from 1 with step 0.35 it reaches about -1.1 before turning.
    if (narrowing && (past ? s.x < -1 : s.x <= -1))
        narrowing = false;
    else if (!narrowing && (past ? s.x > 1 : s.x >= 1))
        narrowing = true;
}

}  // namespace sb
