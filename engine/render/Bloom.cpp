/*
 * Copies the component's values into the bloom settings, held to their ranges and the current
 * quality level.
 */
#include "engine/render/Bloom.h"

#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace nova {

void Bloom::Apply(BloomSettings& s) const {
    const QualityLevel& q = QualitySettings::Current();
    s.enabled = q.bloom;
    s.threshold = std::max(0.0f, bloomThreshold);
    s.intensity = std::max(0.0f, bloomIntensity);
    s.softKnee = std::clamp(softKnee, 0.0f, 1.0f);
    s.highPrecision = highPrecision;
    // 5 levels under a quality limit of 3 give 3; a limit of 0 still gives 1.
    s.levels = std::clamp(std::min(levels, q.bloomLevels), 1, 8);
    s.downsample = q.bloomDownsample;
}

}  // namespace nova
