#pragma once
// Every random draw of the game goes through here, so a seed makes a run repeatable.
#include <cstdint>
#include <random>

namespace sb {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // Integers: the upper bound is excluded (range(0, 2) gives 0 or 1); hi <= lo gives lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(engine_() % static_cast<std::uint64_t>(hi - lo));
    }
    // Floats: both ends included.
    float range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(engine_() >> 11) * (1.0f / 9007199254740991.0f);
    }
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace sb
