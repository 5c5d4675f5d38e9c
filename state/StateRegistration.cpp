/*
 * Binds each component class to a text name; scene files refer to that name, so changing a string
 * breaks scenes using the old one.
 */
#include "state/StateRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "state/GameController.h"
#include "state/StartUpScript.h"
#include "state/audio/SoundController.h"

namespace nova {

void RegisterStateComponents() {
    auto& r = ComponentRegistry::Global();
    r.Add<GameController>("GameController");
    r.Add<StartUpScript>("StartUpScript");
    r.Add<LoadSceneScript>("LoadSceneScript");
    r.Add<SoundController>("SoundController");
}

}  // namespace nova
