#pragma once
// The player's graphics quality as renderer settings. "Normal" is engine
// quality level 1 (a modest phone: drawn straight onto the screen with no
// bloom or other full-screen pass, lit per vertex with one local light,
// fewer particles, the cheap ambient term); "High" is level 2 (full
// resolution, bloom, per-pixel lighting and the full effects).
// Applied at start-up from the settings file and whenever the setting changes.
#include "state/config/GraphicsQuality.h"

namespace nova {

class GraphicsQualityLevels {
public:
    static int EngineLevel(GraphicsQuality quality);
    // Switches the engine's quality level and the shader keywords
    // "_SmoothAoOn" / "_SmoothAoOff" to those of `quality`.
    static void Apply(GraphicsQuality quality);
};

}  // namespace nova
