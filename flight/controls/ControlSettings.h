#pragma once
// The player's control options as the controls use them, read from the saved
// settings and checked: a scheme outside the four known ones falls back to tilt.
namespace nova {

struct ControlSettings {
    int controlIndex = 0;         // child of the control canvas to show, 0..3
    bool autoAcceleration = true;
    bool manualFire = true;       // AutoFireIndex 1: lifting the finger stops the weapon

    static ControlSettings Current();
};

}  // namespace nova
