/*
 * Fits a straight line by rounding the slope first and then deriving the intercept from that
 * rounded slope.
 */
#include "enemy/balance/SpeedBalanceLine.h"

#include "engine/core/Math.h"

namespace nova {

float SpeedBalanceLine::Round4(float x) {
    return static_cast<float>(Mathf::RoundHalfEven(static_cast<double>(x) * 10000.0) / 10000.0);
}

SpeedBalanceLine SpeedBalanceLine::Through(float maxSpeed, float farPoint, float minDistance) {
    SpeedBalanceLine line;
    // Written as a negated test so that a NaN distance also gives the flat line.
    if (!(farPoint > minDistance)) return line;
    line.slope = Round4(maxSpeed / (farPoint - minDistance));
    line.intercept = Round4(maxSpeed - farPoint * line.slope);
    return line;
}

}  // namespace nova
