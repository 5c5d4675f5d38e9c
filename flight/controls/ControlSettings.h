#pragma once
// The player's control options as the controls use them, read from the saved
// settings and checked: a scheme outside the four known ones falls back to
// tilt, a sensitivity outside 0..99 to the default 50.
namespace nova {

struct ControlSettings {
    int controlIndex = 0;         // child of the control canvas to show, 0..3
    bool autoAcceleration = true;
    bool manualFire = true;       // AutoFireIndex 1: lifting the finger stops the weapon
    float fullTiltAngle = 50.0f;  // degrees: 100 - accelerometerSensitivity

    static ControlSettings Current();
};

}  // namespace nova
