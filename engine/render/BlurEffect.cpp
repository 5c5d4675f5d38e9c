/*
 * Copies the component's values into the blur settings, raising negatives to zero and capping
 * downsample.
 */
#include "engine/render/BlurEffect.h"

#include <algorithm>

namespace nova {

void BlurEffect::Apply(BlurSettings& s) const {
    s.enabled = true;
    s.iterations = std::max(0, iterations);
    s.spread = std::max(0.0f, blurSpread);
    s.downsample = std::clamp(downsample, 0, 4);
}

}  // namespace nova
