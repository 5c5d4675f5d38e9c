#pragma once
// A HUD button that turns the race camera round to look behind while held.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/core/PointerHandlers.h"

namespace nova {

class Button;
class Camera;

class LookBack : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Camera> mainCamera;
    Quat cameraInitialQuart{1, 0, 0, 0};  // the view to return to (CameraSwitch updates it)
    Ref<Button> lookBackButton;
    float timeToReach = 0.15f;            // seconds each way

    void Reflect(Reflector& r) override;
    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    // The desktop's hold: the B key or the gamepad's B button.
    void Update() override;

    // Held down: turn round; let go: turn forward again.
    void Press();
    void Release();

    // Turns to `degree` of yaw, then holds while the button is held; a pause
    // turns the view forward again when the race resumes. Ends when stopped.
    Routine LookBackOn(float degree);
    // Turns back to cameraInitialQuart; ends when it is there.
    Routine LookBackOff();

private:
    bool keyHeld_ = false;
};

// The race camera: the enabled camera tagged "MainCamera", else any object so tagged.
Camera* FindRaceCamera();

}  // namespace nova
