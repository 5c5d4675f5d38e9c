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
        if (warned++ == 0) Log::warning("Control scheme {} is unknown; using tilt", g.selectedGameControlID);
    }
    s.autoAcceleration = g.isAutoAcceleration;
    s.manualFire = g.AutoFireIndex != 0;
    return s;
}

}  // namespace nova
