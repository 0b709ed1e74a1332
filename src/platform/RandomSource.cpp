/*
 * Mersenne Twister draws, seeded from random_device by default.
 */
#include "platform/RandomSource.h"

RandomSource::RandomSource() : m_engine(std::random_device{}()) {}

double RandomSource::next()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}

int RandomSource::below(int n)
{
    // A non-positive bound returns 0 without drawing.
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
}
