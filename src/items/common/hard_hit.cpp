/*
 * Holds the speed test for hard hits and the knock-out that follows one.
 */
#include "items/common/hard_hit.h"

#include <cmath>

#include "figures/figure_contract.h"
#include "figures/stick.h"
#include "host/fault.h"

namespace sb {

bool HitSpeeds::exceededBy(Vec2 velocity) const {
    // Strictly faster on either axis: with limits 5 and 7, (7, -5) does not count but (0, -5.1)
    // does.
    return std::abs(velocity.y) > vertical || std::abs(velocity.x) > horizontal;
}

bool knockOutStanding(const Object& part) {
    stick& figure = *require(owningFigure(part), "the figure owning the body part");
    if (!figure.stay) return false;
    cry(figure);
    figure.stayOff();
    return true;
}

}  // namespace sb
