/*
 * Reads the player's controls and passes them to the ship's SpaceShipController. Awake takes over
 * the ship's data, creates the control canvas and applies the saved settings through
 * SetCurrentControl. From then on each physics step builds a ShipInput from the virtual axes and
 * the fire buttons; the fire state is handed over at once, the movement only while the race allows
 * it.
 */
#include "flight/controls/SpaceShipUserControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TiltInput.h"
#include "flight/RaceLink.h"
#include "flight/controls/ControlSettings.h"
#include "flight/controls/FireButtonEvents.h"
#include "flight/model/SpaceShipController.h"
#include "race/director/RaceState.h"

namespace nova {

void SpaceShipUserControl::Reflect(Reflector& r) {
    r("gameControlCanvasPrefab", gameControlCanvasPrefab);
    r("handling", handling);
}

void SpaceShipUserControl::Awake() {
    GameObject& ship = GetGameObject();
    spaceShipController = GetComponent<SpaceShipController>();
    if (!spaceShipController) Log::error("SpaceShipUserControl on '{}': no SpaceShipController", ship.Name());
    if (auto values = RaceLink::InitializePlayerShipData(ship)) {
        handling = values->handling;
        startingHealth = values->startingHealth;
        // A velocity of zero or less leaves the controller's own value in place.
        if (spaceShipController && values->desiredVelocity > 0) spaceShipController->desiredVelocity = values->desiredVelocity;
    }

    if (!gameControlCanvasPrefab.empty()) {
        if (auto t = Template::Load(gameControlCanvasPrefab)) {
            GameControl = Engine::Get().Instantiate(*t);
        } else {
            Log::error("SpaceShipUserControl on '{}': control canvas '{}' not found", ship.Name(), gameControlCanvasPrefab);
        }
    }
    // Must come after the canvas is created, since it chooses which of its children to show.
    SetCurrentControl();
}

void SpaceShipUserControl::OnDestroy() {
    // The canvas is created without a parent, so it would not go away with the ship by itself.
    if (GameObject* controls = GameControl.Get()) Engine::Get().Destroy(controls);
}

// Can be run again after the options change: it hides all schemes before showing the chosen one.
// Acceleration and tilt are set first, so they apply even without a canvas.
void SpaceShipUserControl::SetCurrentControl() {
    const ControlSettings settings = ControlSettings::Current();
    autoAcceleration_ = settings.autoAcceleration;
    TiltInput::SetFullTiltAngle(settings.fullTiltAngle);
    GameObject* canvas = GameControl.Get();
    if (!canvas) return;
    Transform& t = canvas->GetTransform();
    for (Transform* child : t.Children()) child->GetGameObject().SetActive(false);
    if (Transform* chosen = t.GetChild(settings.controlIndex)) chosen->GetGameObject().SetActive(true);
    // The pedal is a separate child that the loop above has just hidden, so it is shown again when
    // the player controls the throttle.
    if (!settings.autoAcceleration)
        if (Transform* pedal = t.GetChild(static_cast<int>(GameControlsChild::GasPedal))) pedal->GetGameObject().SetActive(true);
}

ShipInput SpaceShipUserControl::ReadInput() {
    ShipInput value;
    InputSystem* input = InputSystem::Current();
    const float steering = input ? input->GetAxis("Horizontal") : 0.0f;
    value.yaw = steering * handling;
    value.roll = steering * handling;
    value.throttle = autoAcceleration_ ? 1.0f : (input ? input->GetAxis("Vertical") : 0.0f);
    // The buttons are looked for now and then while missing (the HUD may come later).
    const bool look = lookupCountdown_-- <= 0;
    // The next 50 calls skip the search and the one after them looks again, because ForSlot may
    // have to walk the scene.
    if (look) lookupCountdown_ = 50;
    for (int slot = 0; slot < ShipInput::kItemSlots; ++slot) {
        Ref<FireButtonEvents>& button = fireButtons_[slot];
        if (!button && look) button = FireButtonEvents::ForSlot(slot);
        // A missing button reads as not firing.
        value.SetFire(slot, button && button->isClicked);
    }
    return value;
}

void SpaceShipUserControl::FixedUpdate() {
    if (!spaceShipController) return;
    const ShipInput value = ReadInput();
    // Written before the race check, so the controller's fire state stays current during the
    // countdown and after death, when Move is not called.
    spaceShipController->input.fire = value.fire;
    const RaceState& race = RaceState::Current();
    if (!race.CountdownDone() || race.PlayerDead()) return;
    spaceShipController->Move(value);
}

}  // namespace nova
