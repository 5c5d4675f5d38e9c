#pragma once
// Per-track settings for one graphics quality.
#include "state/config/GraphicsQuality.h"

namespace nova {

struct GraphicQualitySettings {
    GraphicsQuality graphicQualityDegree = GraphicsQuality::Normal;
    float cameraDefaultFar = 0.0f;  // before the player's draw-distance scaling
    float velocityBias = 0.0f;      // waypoint-path animator
    bool isPreSampledPath = false;  // waypoint-path animator
    int numberOfSamples = 0;        // waypoint-path animator
    int precision = 0;              // path follower
    float lerpFactor = 0.0f;        // path follower
};

}  // namespace nova
