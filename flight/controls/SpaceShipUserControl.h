#pragma once
// The player's controls: turns the virtual axes "Horizontal" (steering) and
// "Vertical" (throttle) into the flight model's inputs every physics step, and
// shows the chosen on-screen control scheme.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace nova {

class SpaceShipController;

// Children of the control canvas, in this order.
enum class GameControlsChild { Tilt = 0, SteeringWheel = 1, RightLeftYawAndAutoAcceleration = 2, GasPedal = 3 };

class SpaceShipUserControl : public Component {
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
    void SetCurrentControl();

private:
    bool autoAcceleration_ = true;  // the setting as SetCurrentControl last read it
};

}  // namespace nova
