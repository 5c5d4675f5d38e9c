/*
 * Connects the race code to the engine's by-name registries and to the scenery's effects. One call
 * installs the effect query, then registers components, animation methods, HUD pictures and race
 * modes.
 */
#include "race/RaceRegistration.h"

#include "engine/anim/MethodRegistry.h"
#include "engine/core/ComponentRegistry.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "race/director/RaceState.h"
#include "race/hud/HudSprites.h"
#include "race/modes/RaceModes.h"
#include "race/pause/PauseMenu.h"
#include "race/start/PanningCamera.h"
#include "race/start/SetCountDown.h"
#include "race/start/ShipStartPoint.h"
#include "scenery/effects/RaceEffectState.h"

namespace nova {

void RegisterRaceComponents() {
    // The scenery's effects follow the race director's flags.
    RaceEffectState::SetQuery([] {
        // The state is read anew at each query, so the effects see the flags of that moment and
        // not those at registration.
        const RaceState& race = RaceState::Current();
        RaceEffectFlags flags;
        flags.isPaused = race.Paused();
        flags.isDead = race.PlayerDead();
        flags.isPanningCameraOut = race.FlyOverOut();
        return flags;
    });
    auto& r = ComponentRegistry::Global();
    // The string is the key that data uses for the class, so renaming a class must leave it
    // unchanged.
    r.Add<HelperScript>("HelperScript");
    r.Add<RaceManager>("RaceManager");
    r.Add<CheckPointScript>("CheckPointScript");
    r.Add<PanningCamera>("PanningCamera");
    r.Add<SetCountDown>("SetCountDown");
    r.Add<ShipStartPoint>("ShipStartPoint");
    r.Add<PauseMenu>("PauseMenu");
    auto& m = MethodRegistry::Global();
    // Animations name these methods by string, so the spelling and case here must match the
    // animation data.
    m.Add<PanningCamera>("EnableMainCamera", &PanningCamera::EnableMainCamera);
    m.Add<PanningCamera>("playCountDownAnim", &PanningCamera::playCountDownAnim);
    m.Add<SetCountDown>("ChangeObject", &SetCountDown::ChangeObject);
    HudSprites::RegisterAll();
    RegisterRaceModes();
}

}  // namespace nova
