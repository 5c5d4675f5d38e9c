/*
 * Keeps keyframes in time order and samples them with a binary search; sampling depends on the
 * sort done in the constructor.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace nova {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // Stable, so keys with equal times keep their given order and form a jump from the earlier to
    // the later one.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than `time`. The checks above rule out the first key as the
    // result, so next - 1 exists.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    if (interpolation_ == CurveInterpolation::Constant) return prev->value;
    const float span = next->time - prev->time;
    if (span <= 0) return next->value;
    const float f = (time - prev->time) / span;
    // Keys (1, 10) and (3, 20) at time 1.5: span 2, f 0.25, result 12.5.
    return prev->value + (next->value - prev->value) * f;
}

}  // namespace nova
