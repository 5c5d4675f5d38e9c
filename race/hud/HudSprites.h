#pragma once
// The race HUD's pictures, drawn in code once and registered with the sprite
// library under "Hud/..." names: soft panels, glows, rings, the skull and the
// warning sign. Images in the HUD templates name them.
namespace nova {

class HudSprites {
public:
    // Registers every HUD sprite (once per process; later calls do nothing).
    static void RegisterAll();
};

}  // namespace nova
