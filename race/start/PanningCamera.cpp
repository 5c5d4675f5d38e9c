/*
 * Hands the picture from the fly-over to the race in stages. Start switches the race view off and
 * looks up what has to come back, LateUpdate places the camera from the progress value, and the
 * two clip callbacks switch things on again. playCountDownAnim does not enable the race camera
 * itself, so EnableMainCamera has to come before it. It is also the last step, because it destroys
 * this camera's object.
 */
#include "race/start/PanningCamera.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "race/director/HelperScript.h"
#include "scenery/track/FlyOverRoute.h"
#include "state/audio/SoundController.h"
#include "state/config/TrackSettings.h"

namespace nova {

void PanningCamera::Reflect(Reflector& r) { r("progressPath", progressPath); }

void PanningCamera::SetCanvasEnabled(const char* path, bool enabled) {
    if (GameObject* o = GameObject::Find(path))
        if (Canvas* c = o->GetComponent<Canvas>()) c->SetEnabled(enabled);
}

void PanningCamera::Start() {
    GameObject* countDown = GameObject::FindWithTag("CountDown");
    if (countDown) countDownAnim = countDown->GetComponentInChildren<Animator>(true);
    anim = GetComponent<Animator>();
    SetCanvasEnabled("HUDCanvas", false);
    if (SoundController* sound = SoundController::Instance())
        if (countDown && (source = sound->CreateSource("pre_race", "PreRace", countDown, 0, 0, false, 0, 1)))
            source->Play();
    if (GameObject* main = GameObject::FindWithTag("MainCamera")) mainCamera = main->GetComponentInChildren<Camera>(true);
    if (Camera* cam = mainCamera.Get()) cam->SetEnabled(false);
    HelperScript* director = HelperScript::Instance();
    const TrackSettings* track = director ? director->CurrentTrackSettings() : nullptr;
    // Without a director or track settings the fly-over falls back to state 0.
    if (Animator* a = anim.Get()) a->SetInteger("TrackAnim", track ? track->panningCamIndex : 0);
    if (GameObject* controls = GameObject::FindWithTag("GameControlType")) {
        controlCanvas = controls->GetComponent<Canvas>();
        if (Canvas* c = controlCanvas.Get()) c->SetEnabled(false);
    }
    route_ = Engine::Get().FindObjectOfType<FlyOverRoute>();
    if (Transform* p = GetTransform().Find(progressPath)) progress_ = &p->GetGameObject();
    // With no animator there is no clip to call back, so Start makes both calls itself, race
    // camera first. Otherwise the HUD and controls would stay off.
    if (!anim) {
        Log::warning("race: the fly-over camera has no animator; the countdown starts at once");
        EnableMainCamera();
        playCountDownAnim();
    }
}

float PanningCamera::Progress() const {
    GameObject* p = progress_.Get();
    return p ? p->GetTransform().LocalPosition().x : 0.0f;
}

// After the animator wrote this frame's progress.
void PanningCamera::LateUpdate() {
    FlyOverRoute* route = route_.Get();
    if (!route || done_) return;
    Vec3 position;
    Quat rotation;
    // Progress is a fraction and the route wants time: 0.25 on a route with Duration 8 is
    // evaluated at 2. When Evaluate returns false the camera keeps its last pose.
    if (route->Evaluate(Progress() * route->Duration(), position, rotation))
        GetTransform().SetPositionAndRotation(position, rotation);
}

void PanningCamera::EnableMainCamera() {
    if (Camera* cam = mainCamera.Get()) cam->SetEnabled(true);
}

void PanningCamera::playCountDownAnim() {
    // Lets the hand-over run once even if the callback fires again; LateUpdate reads the same flag
    // and stops moving the camera.
    if (done_) return;
    done_ = true;
    SetCanvasEnabled("HUDCanvas", true);
    if (HelperScript* director = HelperScript::Instance()) director->raceState.FlyOverEnded();
    if (Canvas* c = controlCanvas.Get()) c->SetEnabled(true);
    // SetCountDown::Awake disabled this animator, so enabling it here is what sets the countdown
    // going.
    if (Animator* a = countDownAnim.Get()) a->SetEnabled(true);
    Engine::Get().Destroy(&GetGameObject());
}

}  // namespace nova
