/*
 * Turns the race camera to face backwards while a button or key is held, and forward again on
 * release. Pointer events and the polled keys both lead to Press and Release, which start one of
 * two routines that write the camera's local rotation. Each stops both routines by name first, so
 * that two turns never fight over the camera. The forward rotation is shared state: Awake records
 * it and CameraSwitch replaces it when the view changes.
 */
#include "flight/cameras/LookBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/widgets/Button.h"
#include "flight/cameras/DifferentCameraViews.h"
#include "race/director/RaceState.h"

#include <SDL_keycode.h>

namespace nova {

void DifferentCameraViews::Reflect(Reflector& r) {
    r("cameraTr", cameraTr);
    r("cameraIndex", cameraIndex);
    r("cameraFOV", cameraFOV);
    r("languageKeyword", languageKeyword);
}

Camera* FindRaceCamera() {
    if (Camera* c = Camera::Main()) return c;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (Camera* c = o->GetComponent<Camera>()) return c;
    return nullptr;
}

void LookBack::Reflect(Reflector& r) {
    r("mainCamera", mainCamera);
    r("lookBackButton", lookBackButton);
    r("timeToReach", timeToReach);
}

void LookBack::Awake() {
    if (!mainCamera) mainCamera = FindRaceCamera();
    if (!lookBackButton) lookBackButton = GetComponent<Button>();
    if (Camera* cam = mainCamera.Get()) cameraInitialQuart = cam->GetTransform().LocalRotation();
}

void LookBack::OnPointerDown(PointerEventData&) { Press(); }

void LookBack::OnPointerUp(PointerEventData&) { Release(); }

void LookBack::Update() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const bool held = input->GetKey(SDLK_b) || input->Pads().Button(GamepadButton::B);
    // Acts on changes only. keyHeld_ is updated even when the race is not running, so a key held
    // down since before the start does nothing until it is pressed anew. Release has no such
    // condition, so the view can still turn back.
    if (held == keyHeld_) return;
    keyHeld_ = held;
    if (held && RaceState::Current().Running()) Press();
    else if (!held) Release();
}

void LookBack::Press() {
    StopRoutines("LookBackOff");
    StopRoutines("LookBackOn");
    StartRoutine(LookBackOn(180.0f), "LookBackOn");
}

void LookBack::Release() {
    StopRoutines("LookBackOn");
    StopRoutines("LookBackOff");
    StartRoutine(LookBackOff(), "LookBackOff");
}

Routine LookBack::LookBackOn(float degree) {
    Camera* cam = mainCamera.Get();
    if (!cam) co_return;
    Ref<Camera> camRef = cam;
    Transform& t = cam->GetTransform();
    const Vec3 e = t.LocalEulerAngles();
    const Quat from = t.LocalRotation();
    // Replaces the yaw and keeps pitch and roll: angles of (10, 0, 0) become (10, 180, 0).
    const Quat target = Rotation::Euler(e.x, degree, e.z);
    float k = 0.0f;
    while (k < 1.0f) {
        // A timeToReach of 0 or less finishes the turn in one pass and avoids the division by
        // zero.
        k += timeToReach > 0 ? Time::DeltaTime() / timeToReach : 1.0f;
        if (!camRef) co_return;
        t.SetLocalRotation(Rotation::Slerp(from, target, k));
        co_await WaitFrame();
    }
    for (;;) {
        if (RaceState::Current().Paused()) {
            co_await WaitWhile([] { return RaceState::Current().Paused(); });
            // Needed because Update sees no change while the key stays down. Looking back again
            // then takes a new press.
            StartRoutine(LookBackOff(), "LookBackOff");
            co_return;
        }
        co_await WaitFrame();
    }
}

Routine LookBack::LookBackOff() {
    Camera* cam = mainCamera.Get();
    if (!cam) co_return;
    Ref<Camera> camRef = cam;
    const Quat from = cam->GetTransform().LocalRotation();
    float k = 0.0f;
    while (k < 1.0f) {
        k += timeToReach > 0 ? Time::DeltaTime() / timeToReach : 1.0f;
        if (!camRef) co_return;
        // The target is read anew each frame, so a view change during the turn is followed.
        camRef->GetTransform().SetLocalRotation(Rotation::Slerp(from, cameraInitialQuart, k));
        co_await WaitFrame();
    }
}

}  // namespace nova
