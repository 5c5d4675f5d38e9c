/*
 * Builds a checked copy of the saved control options on each call, starting from the struct's
 * defaults, which stand when there is no game controller or a value is out of range.
 */
#include "flight/controls/ControlSettings.h"

#include "engine/core/Log.h"
#include "state/GameController.h"

namespace nova {

ControlSettings ControlSettings::Current() {
    ControlSettings s;
    GameController* gc = GameController::Instance();
    if (!gc) return s;
    const GameSettings& g = gc->gameSettings;
    if (g.selectedGameControlID >= 0 && g.selectedGameControlID <= 3) {
        s.controlIndex = g.selectedGameControlID;
    } else {
        static int warned = 0;
        // The counter limits the warning to one per run, however often the settings are read.
        if (warned++ == 0) Log::warning("Control scheme {} is unknown; using tilt", g.selectedGameControlID);
    }
    s.autoAcceleration = g.isAutoAcceleration;
    s.manualFire = g.AutoFireIndex != 0;
    const float sensitivity = g.accelerometerSensitivity;
    // Keeps the angle above 0 and at most 100: a sensitivity of 80 gives 20 degrees. NaN fails the
    // test too and leaves the default.
    if (sensitivity >= 0.0f && sensitivity < 100.0f) {
        s.fullTiltAngle = 100.0f - sensitivity;
    } else {
        static int warnedTilt = 0;
        if (warnedTilt++ == 0) Log::warning("Tilt sensitivity {} is out of range; using 50", sensitivity);
    }
    return s;
}

}  // namespace nova
