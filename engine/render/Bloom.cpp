/*
 * Copies the component's values into the post settings, forced into usable ranges.
 */
#include "engine/render/Bloom.h"

#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace nova {

void Bloom::Apply(BloomSettings& s) const {
    s.enabled = true;
    s.threshold = std::max(0.0f, bloomThreshold);
    s.intensity = std::max(0.0f, bloomIntensity);
    s.softKnee = std::clamp(softKnee, 0.0f, 1.0f);
    s.highPrecision = highPrecision;
    // The lower of both limits wins: 5 levels with a quality limit of 3 give 3, and a limit of 0
    // still gives 1.
    s.levels = std::clamp(std::min(levels, QualitySettings::Current().bloomLevels), 1, 8);
}

}  // namespace nova
