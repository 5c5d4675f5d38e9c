/*
 * Puts the flight-side component types into the global registry, each under the string by which
 * scene and template files ask for it. The engine hum and the control sprites come in through
 * their own functions, so one call here covers them as well.
 */
#include "flight/FlightRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "flight/cameras/CameraShake.h"
#include "flight/cameras/CameraSwitch.h"
#include "flight/cameras/LookBack.h"
#include "flight/cameras/RaceCameraRig.h"
#include "flight/minimap/MiniMapFollower.h"
#include "flight/collision/SpaceShipCollision.h"
#include "flight/controls/ControlSprites.h"
#include "flight/controls/DesktopShipInput.h"
#include "flight/controls/FireButtonEvents.h"
#include "flight/controls/SpaceShipUserControl.h"
#include "flight/controls/SteerButton.h"
#include "flight/controls/SteeringWheelJoystick.h"
#include "flight/model/SpaceShipController.h"
#include "flight/ships/ShipModelMesh.h"

namespace nova {

void RegisterFlightComponents() {
    ComponentRegistry& r = ComponentRegistry::Global();
    // The string is the key that files refer to and is independent of the class name: a class can
    // be renamed freely, but a changed string no longer matches files written with the old one.
    r.Add<SpaceShipController>("SpaceShipController");
    r.Add<SpaceShipUserControl>("SpaceShipUserControl");
    r.Add<SteeringWheelJoystick>("SteeringWheelJoystick");
    r.Add<SteerButton>("SteerButton");
    r.Add<FireButtonEvents>("FireButtonEvents");
    r.Add<DesktopShipInput>("DesktopShipInput");
    r.Add<CameraShake>("CameraShake");
    r.Add<CameraSwitch>("CameraSwitch");
    r.Add<LookBack>("LookBack");
    r.Add<RaceCameraRig>("RaceCameraRig");
    r.Add<MiniMapFollower>("MiniMapFollower");
    r.Add<SpaceShipCollision>("SpaceShipCollision");
    r.Add<ShipModelMesh>("ShipModelMesh");
    RegisterFlightAudioComponents();
    RegisterControlSprites();
}

}  // namespace nova
