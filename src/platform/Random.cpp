#include "platform/Random.h"

#include <cstdint>
#include <utility>

namespace plat {

Random::Random() : engine_(std::random_device{}()) {}

void Random::seed(std::uint64_t value) {
    engine_.seed(value);
}

int Random::Range(int min, int max) {
    if (min == max) return min;
    // Half-open [min, max) upwards; reversed bounds give a value in [max, min].
    long long low = min < max ? min : max;
    unsigned long long span = min < max
                                  ? static_cast<unsigned long long>(max - static_cast<long long>(min))
                                  : static_cast<unsigned long long>(min - static_cast<long long>(max)) + 1;
    // Rejection sampling keeps every value equally likely (and the same on every standard library).
    const unsigned long long limit = UINT64_MAX - UINT64_MAX % span;
    unsigned long long r;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(low + static_cast<long long>(r % span));
}

float Random::Range(float min, float max) {
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // 24 random bits over [0, 1], both ends included.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    float unit = static_cast<float>((engine_() >> 40) & kSteps) / static_cast<float>(kSteps);
    float r = min + (max - min) * unit;
    return r > max ? max : r;
}

}  // namespace plat
