#pragma once
// Per-track lights and bloom for one visual-effects state.
#include "state/config/VisualEffects.h"

namespace nova {

struct VisualEffectSettings {
    VisualEffects visualEffectDegree = VisualEffects::Close;
    float ambientIntensity = 0.0f;
    float directionalLightIntensity = 8.0f;
    float spotLightRange = 100.0f;
    float spotLightAngle = 179.0f;  // degrees
    float spotLightIntensity = 2.0f;
    float bloomIntensity = 0.0f;  // only with visual effects on
    float bloomThreshold = 0.0f;  // only with visual effects on
};

}  // namespace nova
