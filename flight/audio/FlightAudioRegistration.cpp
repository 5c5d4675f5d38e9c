/*
 * Makes the two flight sound components creatable by name, so registration has to run before
 * content naming them is loaded.
 */
#include "flight/audio/FlightAudioRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "flight/audio/SoundController.h"
#include "flight/audio/SpaceShipAudio.h"

namespace nova {

void RegisterFlightAudioComponents() {
    auto& r = ComponentRegistry::Global();
    r.Add<SoundController>("SoundController");
    r.Add<SpaceShipAudio>("SpaceShipAudio");
}

}  // namespace nova
