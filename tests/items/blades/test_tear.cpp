// The scatter throw: every one of its twelve forces comes up, and no other.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "host/random.h"
#include "items/blades/tear.h"

namespace sb::test {

TEST(ScatterForce, ThrowsUpAndEitherWayButNeverDownOrFarRight) {
    Random random(3);
    std::set<std::pair<float, float>> seen;
    for (int i = 0; i < 2000; ++i) {
        const Vec2 f = scatterForce(random);
        seen.insert({f.x, f.y});
    }
    std::set<std::pair<float, float>> expected;
    for (float x : {-2000.0f, -1000.0f, 0.0f, 1000.0f})
        for (float y : {0.0f, 1000.0f, 2000.0f}) expected.insert({x, y});
    EXPECT_EQ(seen, expected);
}

}  // namespace sb::test
