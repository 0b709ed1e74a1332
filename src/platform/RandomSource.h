#pragma once

#include <cstdint>
#include <random>

// The run time's pseudo-random sequence. Seeded from the system by default;
// tests pass a seed and get the same sequence every run.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(std::uint32_t seed) : m_engine(seed) {}

    // A value from 0 up to but not including 1.
    double next();
    // An integer from 0 up to but not including n (0 when n <= 0).
    int below(int n);

private:
    std::mt19937 m_engine;
};
