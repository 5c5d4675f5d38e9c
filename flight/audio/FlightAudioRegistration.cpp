/*
 * Adds the hum component to the global registry under the name scene files use.
 */
#include "flight/audio/FlightAudioRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "flight/audio/SpaceShipAudio.h"

namespace nova {

void RegisterFlightAudioComponents() {
    auto& r = ComponentRegistry::Global();
    r.Add<SpaceShipAudio>("SpaceShipAudio");
}

}  // namespace nova
