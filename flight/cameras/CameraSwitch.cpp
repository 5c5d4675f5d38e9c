/*
 * Cycles the race camera through a list of views and keeps the saved index, the camera and the
 * name label in step. Bind gathers the references and applies the saved view without animation;
 * Awake calls it, and Start repeats it when no view could be applied. A click or key press ends in
 * NextCamera, which saves the new index and starts one routine for the camera and one for the
 * label. Both ways of setting a view tell RaceCameraRig about the field of view and give LookBack
 * the rotation to return to.
 */
#include "flight/cameras/CameraSwitch.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "flight/cameras/LookBack.h"
#include "flight/cameras/RaceCameraRig.h"
#include "race/director/RaceState.h"
#include "state/GameController.h"

#include <SDL_keycode.h>

namespace nova {

namespace {
// Used while there is no GameController. It lasts as long as the program runs, so the choice
// reaches a later CameraSwitch but not the next launch.
int gSavedIndexWithoutController = 0;

int SavedIndex() {
    if (GameController* gc = GameController::Instance()) return gc->lastCameraPosIndex;
    return gSavedIndexWithoutController;
}

void SaveIndex(int index) {
    if (GameController* gc = GameController::Instance())
        gc->lastCameraPosIndex = index;
    else
        gSavedIndexWithoutController = index;
}
}  // namespace

// With 4 views, 3 stays 3, while 4 and -1 become 0. With count 0 the result is still 0, so the
// caller must cope with a view that is not there.
int ValidCameraIndex(int saved, int count) { return saved >= 0 && saved < count ? saved : 0; }

void CameraSwitch::Reflect(Reflector& r) {
    r("differentCameraViews", differentCameraViews);
    r("mainCamera", mainCamera);
    r("switchButton", switchButton);
    r("cameraText", cameraText);
}

void CameraSwitch::Awake() { Bind(); }

void CameraSwitch::Start() {
    // A rig built after this button (another scene root) is picked up here.
    if (!applied_) {
        // Lets Bind run a second time; the views, camera, label and button already found are kept,
        // because Bind looks up only those that are empty.
        bound_ = false;
        Bind();
    }
}

void CameraSwitch::Bind() {
    if (bound_) return;
    bound_ = true;
    if (differentCameraViews.empty())
        if (RaceCameraRig* rig = Engine::Get().FindObjectOfType<RaceCameraRig>()) {
            differentCameraViews = rig->views;
            if (!mainCamera) mainCamera = rig->RigCamera();
        }
    if (!mainCamera) mainCamera = FindRaceCamera();
    if (!cameraText) cameraText = GetGameObject().GetComponentInChildren<Text>(true);
    if (Text* label = cameraText.Get())
        if (Transform* parent = label->GetTransform().Parent())
            cameraTextTransform = parent->GetGameObject().GetComponent<RectTransform>();
    if (RectTransform* slide = cameraTextTransform.Get()) cameraTextStartPos = slide->AnchoredPosition();
    if (!switchButton) switchButton = GetComponent<Button>();
    // The listener_ test keeps a second Bind from adding a second handler, which would skip a view
    // on each click. Passing `this` as the owner lets OnDestroy remove the handler.
    if (Button* b = switchButton.Get(); b && listener_ == 0) listener_ = b->onClick.AddListener([this] { NextCamera(); }, this);

    const int count = static_cast<int>(differentCameraViews.size());
    const int saved = SavedIndex();
    m_CurrentCameraPos = ValidCameraIndex(saved, count);
    if (saved != m_CurrentCameraPos) {
        Log::warning("Saved camera view {} is not one of the {} views; using view 0", saved, count);
        SaveIndex(m_CurrentCameraPos);
    }
    if (const DifferentCameraViews* view = View(m_CurrentCameraPos)) {
        ApplyView(*view);
        ShowName(*view);
    }
}

void CameraSwitch::Update() {
    InputSystem* input = InputSystem::Current();
    if (!input || !RaceState::Current().Running()) return;
    if (!input->GetKeyDown(SDLK_c) && !input->Pads().ButtonPressed(GamepadButton::Y)) return;
    // ChangeCameraPos disables the button while the camera moves, so its state also locks out the
    // key and the gamepad, which do not go through the button.
    Button* b = switchButton.Get();
    if (b && !b->IsInteractable()) return;  // a change is under way
    NextCamera();
}

void CameraSwitch::OnDestroy() {
    if (Button* b = switchButton.Get()) b->onClick.RemoveListeners(this);
}

// The look-back button may be created after this one: looked up when needed.
LookBack* CameraSwitch::Look() {
    if (!lookBackScript) lookBackScript = Engine::Get().FindObjectOfType<LookBack>();
    return lookBackScript.Get();
}

// Matches cameraIndex, not the position in the list, and the first match wins. NextCamera counts
// by list size, so the indices must cover 0 to size - 1.
const DifferentCameraViews* CameraSwitch::View(int index) const {
    for (const DifferentCameraViews& v : differentCameraViews)
        if (v.cameraIndex == index) return &v;
    return nullptr;
}

void CameraSwitch::ApplyView(const DifferentCameraViews& view) {
    Camera* cam = mainCamera.Get();
    GameObject* place = view.cameraTr.Get();
    if (!cam || !place) return;
    // Set only once both the camera and the placeholder exist; Start reads it to decide whether to
    // bind again.
    applied_ = true;
    cam->GetTransform().SetLocalPosition(place->GetTransform().LocalPosition());
    cam->GetTransform().SetLocalRotation(place->GetTransform().LocalRotation());
    cam->fieldOfView = static_cast<float>(view.cameraFOV);
    if (RaceCameraRig* rig = Engine::Get().FindObjectOfType<RaceCameraRig>()) rig->ViewFieldOfViewChanged();
    if (LookBack* look = Look()) look->cameraInitialQuart = cam->GetTransform().LocalRotation();
}

void CameraSwitch::ShowName(const DifferentCameraViews& view) {
    Text* label = cameraText.Get();
    if (!label) return;
    if (GameController* gc = GameController::Instance(); gc && gc->LMan)
        gc->DisplayTextAndChangeFont(label, view.languageKeyword, false);
    else
        label->SetText(view.languageKeyword);
}

void CameraSwitch::NextCamera() {
    if (differentCameraViews.empty()) return;
    int next = m_CurrentCameraPos + 1;
    if (next >= static_cast<int>(differentCameraViews.size())) next = 0;
    SaveIndex(next);
    if (const DifferentCameraViews* view = View(next)) {
        StartRoutine(ChangeCameraPos(view->cameraIndex), "ChangeCameraPos");
        // A label routine left from the previous change would move the same label, so it is
        // stopped before the new one starts.
        StopRoutines("ChangeCameraText");
        StartRoutine(ChangeCameraText(view->cameraIndex), "ChangeCameraText");
    }
    // Advances even when no view has this index, so the next press moves past the gap.
    m_CurrentCameraPos = next;
}

Routine CameraSwitch::ChangeCameraPos(int index) {
    const DifferentCameraViews* view = View(index);
    Camera* cam = mainCamera.Get();
    if (!view || !cam || !view->cameraTr) co_return;
    Ref<Camera> camRef = cam;
    const Transform& place = view->cameraTr->GetTransform();
    // Copied before the first wait, so later frames need neither the view entry nor its
    // placeholder.
    const Vec3 toPosition = place.LocalPosition();
    const Quat toRotation = place.LocalRotation();
    const float toFov = static_cast<float>(view->cameraFOV);
    if (Button* b = switchButton.Get()) b->SetInteractable(false);
    Transform& t = cam->GetTransform();
    const Vec3 fromPosition = t.LocalPosition();
    const Quat fromRotation = t.LocalRotation();
    const float fromFov = cam->fieldOfView;
    float k = 0.0f;
    while (k < 1.0f) {
        // Half a second in all: a frame of 0.02 s adds 0.04, which makes about 25 frames. The
        // clamp ends the move exactly on the view.
        k = std::min(1.0f, k + 2.0f * Time::DeltaTime());
        // t refers into the camera's object, so this test must come before t is used again after a
        // wait.
        if (!camRef) co_return;
        t.SetLocalPosition(Vector::Lerp(fromPosition, toPosition, k));
        t.SetLocalRotation(Rotation::Slerp(fromRotation, toRotation, k));
        camRef->fieldOfView = Mathf::Lerp(fromFov, toFov, k);
        if (RaceCameraRig* rig = Engine::Get().FindObjectOfType<RaceCameraRig>()) rig->ViewFieldOfViewChanged();
        if (k < 1.0f) co_await WaitFrame();
    }
    if (LookBack* look = Look()) look->cameraInitialQuart = t.LocalRotation();
    if (Button* b = switchButton.Get()) b->SetInteractable(true);
}

Routine CameraSwitch::ChangeCameraText(int index) {
    const DifferentCameraViews* view = View(index);
    if (!view) co_return;
    ShowName(*view);
    RectTransform* slide = cameraTextTransform.Get();
    if (!slide) co_return;
    Ref<RectTransform> slideRef = slide;
    const Vec2 shown(kLabelShownX, 0.0f);
    // Starts from where the label is now, so a slide that was cut short carries on without a jump.
    const Vec2 from = slide->AnchoredPosition();
    for (float k = 0.0f; k < 1.0f;) {
        // A pause holds k but the loop keeps waiting frame by frame. Unpaused, the slide takes
        // 0.25 s: from x 200, k = 0.5 puts the label at 200 - 364 * 0.5 = 18.
        if (!RaceState::Current().Paused()) k = std::min(1.0f, k + 4.0f * Time::DeltaTime());
        if (!slideRef) co_return;
        slideRef->SetAnchoredPosition(from + (shown - from) * k);
        co_await WaitFrame();
    }
    co_await WaitSeconds(2.0);
    for (float k = 0.0f; k < 1.0f;) {
        if (!RaceState::Current().Paused()) k = std::min(1.0f, k + 4.0f * Time::DeltaTime());
        if (!slideRef) co_return;
        slideRef->SetAnchoredPosition(shown + (cameraTextStartPos - shown) * k);
        co_await WaitFrame();
    }
}

}  // namespace nova
