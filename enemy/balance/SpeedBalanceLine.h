#pragma once
// A speed-balance line: the change of top speed grows linearly from 0 at
// `minDistance` to `maxSpeed` at `farPoint` (squared distances, m²). Slope and
// intercept are kept to four decimals (halves to even), as the ships' own
// lines are.
namespace nova {

struct SpeedBalanceLine {
    float slope = 0;
    float intercept = 0;

    // A far point at or before the near one gives a flat line at 0.
    static SpeedBalanceLine Through(float maxSpeed, float farPoint, float minDistance);
    static float Round4(float x);
};

}  // namespace nova
