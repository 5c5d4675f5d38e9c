#pragma once
// Coin amounts are computed as floats and paid as whole coins, halves going to
// the even neighbour (2.5 pays 2, 3.5 pays 4, 37.5 pays 38).
#include <cmath>

namespace nova {

inline float RoundCoinsHalfEven(float amount) {
    const double v = static_cast<double>(amount);
    const double lower = std::floor(v);
    const double diff = v - lower;
    double result;
    if (diff < 0.5) result = lower;
    else if (diff > 0.5) result = lower + 1.0;
    else result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    return static_cast<float>(result);
}

}  // namespace nova
