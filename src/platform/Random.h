#pragma once
#include <cstdint>
#include <random>

namespace plat {

// Uniform random numbers. Unseeded by default (a new deal every time); --seed and tests seed it.
class Random {
public:
    Random();  // seeded from the OS
    void seed(std::uint64_t value);
    // min <= r < max; min when the two are equal; for reversed bounds a value in [max, min].
    int Range(int min, int max);
    // min <= r <= max for floats (max inclusive); min when equal.
    float Range(float min, float max);

private:
    std::mt19937_64 engine_;
};

}  // namespace plat
