#pragma once
// The player's controls: turns the virtual axes "Horizontal" (steering) and
// "Vertical" (throttle) and the item slots' fire buttons into the ship's input
// value every physics step (ReadInput, the one place), flies it, and shows the
// chosen on-screen control scheme. Touch, tilt, keys, game controllers and the
// autoplay bot all reach the ship through these axes and buttons.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "flight/model/ShipInput.h"
#include "state/ControlSchemeReader.h"

#include <string>

namespace nova {

class FireButtonEvents;
class SpaceShipController;

// Children of the control canvas, in this order.
enum class GameControlsChild { Tilt = 0, SteeringWheel = 1, RightLeftYawAndAutoAcceleration = 2, GasPedal = 3 };

class SpaceShipUserControl : public Component, public ControlSchemeReader {
public:
    SpaceShipController* spaceShipController = nullptr;
    std::string gameControlCanvasPrefab = "ControlsCanvas";  // template name
    Ref<GameObject> GameControl;
    float handling = 1.1f;
    float startingHealth = 0;  // from the director, for the ship's health

    void Reflect(Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Shows the scheme of the current settings and takes the acceleration
    // setting (call again after the settings change, as the pause menu does).
    void SetCurrentControl() override;

    // This step's input from the axes and the fire buttons.
    ShipInput ReadInput();

private:
    bool autoAcceleration_ = true;  // the setting as SetCurrentControl last read it
    Ref<FireButtonEvents> fireButtons_[ShipInput::kItemSlots];
    int lookupCountdown_ = 0;
};

}  // namespace nova
