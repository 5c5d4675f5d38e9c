#pragma once
// Graphics and AI settings of one track.
#include "state/config/GraphicQualitySettings.h"
#include "state/config/VisualEffectSettings.h"

#include <string>
#include <vector>

namespace nova {

struct TrackSettings {
    std::string trackName;
    int panningCamIndex = 0;  // animator int "TrackAnim" of the start fly-over
    bool ignoringObsAngle = true;
    std::vector<GraphicQualitySettings> graphicQualitySettings;
    std::vector<VisualEffectSettings> visualEffectSettings;

    /// The last entry serving the quality, else entry 0 (defaults, logged, for an empty list;
    /// loaded content always has entries).
    const GraphicQualitySettings& ForQuality(GraphicsQuality quality) const;
    /// The last entry serving the effects state, else entry 0 (defaults for an empty list).
    const VisualEffectSettings& ForVisualEffects(VisualEffects effects) const;
};

}  // namespace nova
