/*
 * Turns the player's quality choice into global renderer state: one engine level and a pair of
 * opposite shader keywords.
 */
#include "state/GraphicsQualityLevels.h"

#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderKeywords.h"

namespace nova {

int GraphicsQualityLevels::EngineLevel(GraphicsQuality quality) { return quality == GraphicsQuality::High ? 2 : 1; }

void GraphicsQualityLevels::Apply(GraphicsQuality quality) {
    QualitySettings::SetQualityLevel(EngineLevel(quality));
    const bool high = quality == GraphicsQuality::High;
    // Each branch sets both keywords, because the one enabled by an earlier call would otherwise
    // stay on.
    if (high) {
        ShaderKeywords::EnableKeyword("_SmoothAoOn");
        ShaderKeywords::DisableKeyword("_SmoothAoOff");
    } else {
        ShaderKeywords::DisableKeyword("_SmoothAoOn");
        ShaderKeywords::EnableKeyword("_SmoothAoOff");
    }
}

}  // namespace nova
