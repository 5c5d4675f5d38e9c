/*
 * Lists the scaler's settings for a Reflector and turns a screen size into a canvas scale, falling
 * back to 1 for sizes or factors that are not positive.
 */
#include "engine/ui/core/CanvasScaler.h"

#include "engine/core/Reflector.h"

#include <cmath>

namespace nova {

void CanvasScaler::Reflect(Reflector& r) {
    r("uiScaleMode", uiScaleMode);
    r("scaleFactor", scaleFactor);
    r("referenceResolution", referenceResolution);
    r("matchWidthOrHeight", matchWidthOrHeight);
    r("dynamicPixelsPerUnit", dynamicPixelsPerUnit);
}

float CanvasScaler::ComputeScale(Vec2 screen) const {
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blending logarithms makes doubling one axis and halving the other cancel out. With reference
    // 800x600, screen 1600x300 and a match of 0.5, the logs 1 and -1 average to 0: scale 1.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * m);
}

}  // namespace nova
