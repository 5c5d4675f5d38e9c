/*
 * Tunes how computer ships follow their paths while the race is paused. Choosing a lane stores its
 * path object, and the later edits look up the follower and animator on that object and write
 * straight into them, so changes act on the live components. Start must find the scene objects and
 * build the layout before it binds controls, hides the groups and adds markers, as those steps use
 * what the earlier ones fill in. Further controls aim the camera, make ships kinematic and reveal
 * their steering points, finding a ship through the path that it follows.
 */
#include "enemy/panels/EnemyPathSettings.h"

#include "enemy/panels/DevPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflector.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPathAnimator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "flight/cameras/RaceCameraRig.h"

#include <fmt/format.h>

namespace nova {

namespace {

constexpr float kMarkerScale = 5;

// An unassigned reference is ignored, so a layout that lacks some of the parts still works.
void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
void Say(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.Get()) text->SetText(s);
}
// Goes from path to ship: the follower sits on the path object and its target is the ship. The
// result is null for a missing path, a path without a follower or a follower without a target, and
// callers have to allow for that.
GameObject* FollowedShip(GameObject* path) {
    const PathFollower* f = path ? path->GetComponent<PathFollower>() : nullptr;
    return f ? f->target.Get() : nullptr;
}

}  // namespace

void EnemyPathSettings::Reflect(Reflector& r) {
    r("pauseButton", pauseButton);
    r("pauseButtonText", pauseButtonText);
    r("blackPanel", blackPanel);
    r("settingObjs", settingObjs);
    r("currentPathSettingsInfo", currentPathSettingsInfo);
    r("currentCameraTargetInfo", currentCameraTargetInfo);
    r("plusMinusButtonsObjs", plusMinusButtonsObjs);
    r("precisionObj", precisionObj);
    r("preSamplePathObj", preSamplePathObj);
    r("sethPathButtonObj", sethPathButtonObj);
    r("pathSettingsObj", pathSettingsObj);
    r("cameraTargetObj", cameraTargetObj);
    r("SetShipsKinematicStateObj", SetShipsKinematicStateObj);
    r("kinematicToggleObjs", kinematicToggleObjs);
    r("SetEnemyTarget_AIStateObj", SetEnemyTarget_AIStateObj);
    r("target_AIToggleObjs", target_AIToggleObjs);
    r("RightPathObj", RightPathObj);
    r("MiddlePathObj", MiddlePathObj);
    r("LeftPathObj", LeftPathObj);
    r("VelocityBiasSlider", VelocityBiasSlider);
    r("velocityBiasSliderValue", velocityBiasSliderValue);
    r("LerpFactorSlider", LerpFactorSlider);
    r("lerpFactorSliderValue", lerpFactorSliderValue);
    r("precisionValueText", precisionValueText);
    r("preSamplePathValueText", preSamplePathValueText);
    r("rightEnemyCameraToggle", rightEnemyCameraToggle);
    r("middileEnemyCameraToggle", middileEnemyCameraToggle);
    r("leftEnemyCameraToggle", leftEnemyCameraToggle);
    r("playerCameraToggle", playerCameraToggle);
    r("ChangeEnginePowerToggle", ChangeEnginePowerToggle);
    r("targetAISampleObj", targetAISampleObj);
}

void EnemyPathSettings::Start() {
    // Comes first because AddTargetMarkers walks the enemy list gathered here.
    FindScene();
    DevPanel::SetUpCanvas(*this);
    if (!pauseButton) BuildLayout();
    // Comes after the layout so that the sliders exist, and so that setting their limits during
    // the build does not reach the edit handlers.
    BindControls();
    SetInitialTextValue();
    // Follows the build because it switches the groups that the build creates, and blanks the
    // value texts until a lane is chosen.
    HideAtStart();
    AddTargetMarkers();
}

void EnemyPathSettings::FindScene() {
    // The rig is looked for on the root of the camera's hierarchy, not on the camera object
    // itself. If either is missing the reference stays empty and the camera controls leave the
    // view as it is.
    if (GameObject* camera = GameObject::FindWithTag("MainCamera"))
        autoCamScript_ = camera->GetTransform().Root().GetGameObject().GetComponent<RaceCameraRig>();
    playerTrans_ = GameObject::FindWithTag("Player");
    // Emptied first so that running the search again cannot list a ship twice.
    enemies_.clear();
    for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) enemies_.emplace_back(e);
    // The three lanes nearest the middle when the scene names none.
    const char* lanes[] = {"Paths/Path_1", "Paths/Path_0", "Paths/Path_2"};
    // Must stay in the same order as the names above: index 0 pairs Right with Path_1, index 1
    // Middle with Path_0 and index 2 Left with Path_2. Slots that are already assigned are kept. A
    // lane that cannot be found stays empty, and its buttons then do nothing.
    Ref<GameObject>* slots[] = {&RightPathObj, &MiddlePathObj, &LeftPathObj};
    for (int i = 0; i < 3; ++i)
        if (!*slots[i]) *slots[i] = GameObject::Find(lanes[i]);
}

void EnemyPathSettings::HideAtStart() {
    Show(blackPanel, false);
    // Hides the settings as a whole; the calls below set which groups inside are on when the pause
    // first opens them. The path values stay off until a lane is picked, and the ship buttons
    // until their toggle is used.
    Show(settingObjs, false);
    Show(pathSettingsObj, false);
    for (const Ref<Slider>* s : {&VelocityBiasSlider, &LerpFactorSlider})
        if (Slider* slider = s->Get()) slider->GetGameObject().SetActive(false);
    Show(plusMinusButtonsObjs, false);
    Show(precisionObj, false);
    Show(preSamplePathObj, false);
    Show(kinematicToggleObjs, false);
    Show(target_AIToggleObjs, false);
    Show(cameraTargetObj, true);
    Show(sethPathButtonObj, true);
    Show(SetShipsKinematicStateObj, true);
    Show(SetEnemyTarget_AIStateObj, true);
    for (const Ref<Text>* t :
         {&velocityBiasSliderValue, &lerpFactorSliderValue, &precisionValueText, &preSamplePathValueText})
        Say(*t, "");
}

// Every computer ship's steering point gets the marker's look, hidden.
void EnemyPathSettings::AddTargetMarkers() {
    // The sample is optional. Without it the markers get a sphere mesh, and their materials are
    // left as they were.
    GameObject* sample = targetAISampleObj.Get();
    const MeshFilter* sampleMesh = sample ? sample->GetComponent<MeshFilter>() : nullptr;
    const MeshRenderer* sampleLook = sample ? sample->GetComponent<MeshRenderer>() : nullptr;
    for (const Ref<GameObject>& ref : enemies_) {
        GameObject* enemy = ref.Get();
        Transform* t = enemy ? enemy->GetTransform().Find("Target_AI") : nullptr;
        // Ships without a steering point are passed over and simply have no marker.
        if (!t) continue;
        GameObject& target = t->GetGameObject();
        // Existing components are reused, so a steering point does not gain a second filter or
        // renderer.
        auto* filter = target.GetComponent<MeshFilter>();
        if (!filter) filter = target.AddComponent<MeshFilter>();
        filter->mesh = sampleMesh ? sampleMesh->mesh : MeshFilter::SharedShape("Sphere", {0.2f, 0.2f, 0.2f}, {1, 1});
        auto* look = target.GetComponent<MeshRenderer>();
        if (!look) look = target.AddComponent<MeshRenderer>();
        if (sampleLook) look->SetSharedMaterials(sampleLook->SharedMaterials());
        // Replaces the steering point's local scale, so anything parented below it grows with it.
        t->SetLocalScale({kMarkerScale, kMarkerScale, kMarkerScale});
        // Only the renderer is turned off. The object stays active, and SelectedEnemyTarget_AI
        // later switches this same renderer.
        look->SetEnabled(false);
    }
}

// Flips the panel's own flag first, since the race state, the button label and the settings all
// take their new value from it.
void EnemyPathSettings::GamePauseState() {
    paused_ = !paused_;
    DevPanel::SetRacePaused(paused_);
    if (paused_) {
        if (Text* t = pauseButtonText.Get()) t->SetText("RESUME");
    } else {
        SetInitialTextValue();
    }
    DevPanel::ShowSettings(settingObjs.Get(), blackPanel.Get(), paused_);
}

void EnemyPathSettings::SetInitialTextValue() {
    if (Text* t = pauseButtonText.Get()) t->SetText("Enemy Path");
}

// Turns the lane names used by the buttons into path objects. The match is exact and
// case-sensitive; other text gives null, which callers treat as nothing to do.
GameObject* EnemyPathSettings::PathObject(const std::string& value) const {
    if (value == "Right") return RightPathObj.Get();
    if (value == "Middle") return MiddlePathObj.Get();
    if (value == "Left") return LeftPathObj.Get();
    return nullptr;
}

GameObject* EnemyPathSettings::ShipOnPath(const std::string& value) const { return FollowedShip(PathObject(value)); }

GameObject* EnemyPathSettings::CurrentSelectedPath() const { return currentSelectedPath_.Get(); }

// Looks the component up on each call instead of caching it, so it always matches the selected
// path. It is null before a first selection, and so every edit has to check.
PathFollower* EnemyPathSettings::Follower() const {
    GameObject* p = currentSelectedPath_.Get();
    return p ? p->GetComponent<PathFollower>() : nullptr;
}

WaypointPathAnimator* EnemyPathSettings::Animator() const {
    GameObject* p = currentSelectedPath_.Get();
    return p ? p->GetComponent<WaypointPathAnimator>() : nullptr;
}

// Makes a lane the subject of all later edits. The selection is stored before ShowPathValues runs,
// because that reads through Animator and Follower. An unknown or missing lane returns early,
// leaving the earlier selection and the display unchanged.
void EnemyPathSettings::SetPathValues(const std::string& value) {
    GameObject* path = PathObject(value);
    if (!path) return;
    currentSelectedPath_ = path;
    currentSelectedPathName_ = value;
    // Choosing a path also turns the camera to its ship, so the effect of an edit can be watched.
    // A path without a follower clears the target.
    if (RaceCameraRig* rig = autoCamScript_.Get()) rig->target = FollowedShip(path);
    Show(pathSettingsObj, true);
    for (const Ref<Slider>* s : {&VelocityBiasSlider, &LerpFactorSlider})
        if (Slider* slider = s->Get()) slider->GetGameObject().SetActive(true);
    Show(plusMinusButtonsObjs, true);
    Show(precisionObj, true);
    Show(preSamplePathObj, true);
    ShowPathValues();
    Say(currentPathSettingsInfo, "Current Path: " + value + " Enemy");
}

void EnemyPathSettings::ShowPathValues() {
    // Loading a path's values into the sliders must not count as an edit. The handlers in
    // BindControls ignore changes while this flag is set; otherwise merely selecting a path could
    // round its stored values to three decimals.
    updating_ = true;
    if (const WaypointPathAnimator* a = Animator()) {
        if (Slider* s = VelocityBiasSlider.Get()) s->SetValueWithoutNotify(a->velocityBias);
        Say(velocityBiasSliderValue, fmt::format("{}", a->velocityBias));
        Say(preSamplePathValueText, fmt::format("{}", a->numberOfSamples));
    }
    if (const PathFollower* f = Follower()) {
        if (Slider* s = LerpFactorSlider.Get()) s->SetValueWithoutNotify(f->lerpFactor);
        Say(lerpFactorSliderValue, fmt::format("{}", f->lerpFactor));
        Say(precisionValueText, fmt::format("{}", f->precision));
    }
    updating_ = false;
}

// The end point for both slider drags and step buttons. The value is rounded before it is stored,
// so the component and the text agree. With no path selected only the text changes.
void EnemyPathSettings::SetVelocityBiasFromSlider(float value) {
    const float v = DevPanel::ThreeDecimals(value);
    if (WaypointPathAnimator* a = Animator()) a->velocityBias = v;
    Say(velocityBiasSliderValue, fmt::format("{}", v));
}

void EnemyPathSettings::SetLerpFactorFromSlider(float value) {
    const float v = DevPanel::ThreeDecimals(value);
    if (PathFollower* f = Follower()) f->lerpFactor = v;
    Say(lerpFactorSliderValue, fmt::format("{}", v));
}

void EnemyPathSettings::ChangeVelocityBiasFromButtons(float multiplier) {
    // Changes the slider rather than the animator, leaving its change handler to round, store and
    // display the value. One press is the smallest step that survives the rounding: 0.25 becomes
    // 0.251.
    if (Slider* s = VelocityBiasSlider.Get()) s->SetValue(s->Value() + multiplier * 0.001f);
}

void EnemyPathSettings::ChangeLerpFactorFromButtons(float multiplier) {
    // Takes the same route through the slider, so the follower, the handle and the text stay in
    // step.
    if (Slider* s = LerpFactorSlider.Get()) s->SetValue(s->Value() + multiplier * 0.001f);
}

void EnemyPathSettings::ChangePrecisionValue(int value) {
    PathFollower* f = Follower();
    if (!f) return;
    // There is no slider for this whole number, so it is written to the follower directly and the
    // text is refreshed here.
    f->precision += value;
    Say(precisionValueText, fmt::format("{}", f->precision));
}

void EnemyPathSettings::ChangePreSamplePathValue(int value) {
    WaypointPathAnimator* a = Animator();
    if (!a) return;
    // The layout's buttons pass -10 or +10, so 50 samples become 60 after one plus press.
    a->numberOfSamples += value;
    Say(preSamplePathValueText, fmt::format("{}", a->numberOfSamples));
}

void EnemyPathSettings::SetCameraTarget(const std::string& value) {
    RaceCameraRig* rig = autoCamScript_.Get();
    const auto on = [](const Ref<Toggle>& t) {
        // Set without notifying because the toggle's own listener calls SetCameraTarget, which
        // would otherwise be entered again from within itself.
        if (Toggle* toggle = t.Get()) toggle->SetIsOnWithoutNotify(true);
    };
    // The player is handled first because it belongs to no lane, and PathObject would give null
    // for it.
    if (value == "Player") {
        if (rig) rig->target = playerTrans_.Get();
        on(playerCameraToggle);
        Say(currentCameraTargetInfo, "Current Camera: " + value);
        return;
    }
    GameObject* path = PathObject(value);
    if (!path) return;
    if (rig) rig->target = FollowedShip(path);
    // Left needs no test of its own: the null check above has already ruled out every name but the
    // three lanes.
    on(value == "Right" ? rightEnemyCameraToggle : value == "Middle" ? middileEnemyCameraToggle : leftEnemyCameraToggle);
    Say(currentCameraTargetInfo, "Current Camera: " + value + " Enemy");
}

void EnemyPathSettings::SelectedKinematicShip(const std::string& value) {
    const auto apply = [this](GameObject* ship) {
        // The toggle only records the wanted state; this writes it to the ship's body. A missing
        // ship or one without a rigid body is skipped.
        if (Rigidbody* rb = ship ? ship->GetComponent<Rigidbody>() : nullptr)
            rb->isKinematic = currentSelectedKinematicToggleState_;
    };
    if (value == "Player") {
        apply(playerTrans_.Get());
    } else if (value == "Other") {
        // "Other" means the enemies that none of the three lanes follows. With five enemies and
        // three of them followed, the remaining two are changed. A lane without a ship gives null
        // here, which excludes nobody.
        const GameObject* followed[] = {ShipOnPath("Right"), ShipOnPath("Middle"), ShipOnPath("Left")};
        for (const Ref<GameObject>& e : enemies_) {
            GameObject* ship = e.Get();
            if (ship && ship != followed[0] && ship != followed[1] && ship != followed[2]) apply(ship);
        }
    } else {
        apply(ShipOnPath(value));
    }
}

void EnemyPathSettings::SelectedEnemyTarget_AI(const std::string& value) {
    GameObject* ship = ShipOnPath(value);
    Transform* t = ship ? ship->GetTransform().Find("Target_AI") : nullptr;
    // Works on the renderer that AddTargetMarkers prepared, using the state last recorded by the
    // marker toggle.
    if (MeshRenderer* look = t ? t->GetGameObject().GetComponent<MeshRenderer>() : nullptr)
        look->SetEnabled(currentSelectedTarget_AIToggleState_);
}

void EnemyPathSettings::BindControls() {
    if (Button* b = pauseButton.Get()) b->onClick.AddListener([this] { GamePauseState(); }, this);
    if (Slider* s = VelocityBiasSlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            // Skips changes that come from ShowPathValues filling the sliders, so only real edits
            // reach the components.
            if (!updating_) SetVelocityBiasFromSlider(v);
        }, this);
    if (Slider* s = LerpFactorSlider.Get())
        s->onValueChanged.AddListener([this](float v) {
            if (!updating_) SetLerpFactorFromSlider(v);
        }, this);
}

// The button at the top left of the panels' row; the settings in three columns.
void EnemyPathSettings::BuildLayout() {
    Transform* s = DevPanel::BuildPausePanel(&GetTransform(), {blackPanel, pauseButton, pauseButtonText, settingObjs},
                                             "EnemyPathButton", {240, 268}, {1200, 600}, {0, -20});
    // Groups hang below the settings object, so hiding that hides them all. Columns at -400, 0 and
    // 400 with a width of 380 leave gaps of 20 within the 1200 units.
    const auto group = [s](const char* name, Vec2 at, Vec2 size) {
        RectTransform* g = UiFactory::CreateRect(name, s, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        return &g->GetGameObject();
    };
    // These strings are also the keys that PathObject compares, so changing the wording of a
    // button here would break the lookup.
    const char* lanes[] = {"Right", "Middle", "Left"};

    // Left column: which path, and its values.
    GameObject* setPath = group("SetPath", {-400, 220}, {380, 120});
    sethPathButtonObj = setPath;
    UiFactory::CreateText("SetPathLabel", &setPath->GetTransform(), "Path", 18, {0, 40}, {360, 30});
    for (int i = 0; i < 3; ++i) {
        // Each listener captures its own copy, as the loop's string is gone by the time a button
        // is pressed.
        const std::string lane = lanes[i];
        UiFactory::CreateButton("Path" + lane, &setPath->GetTransform(), lane, {-120.0f + 120.0f * i, 0}, {110, 36})
            ->onClick.AddListener([this, lane] { SetPathValues(lane); }, this);
    }
    currentPathSettingsInfo = UiFactory::CreateText("PathInfo", &setPath->GetTransform(), "", 16, {0, -40}, {360, 30});
    GameObject* pathSettings = group("PathSettings", {-400, -60}, {380, 360});
    pathSettingsObj = pathSettings;
    Transform* ps = &pathSettings->GetTransform();
    UiFactory::CreateText("VelocityBiasLabel", ps, "Velocity bias", 18, {-90, 150}, {180, 30}, TextAnchor::MiddleLeft);
    VelocityBiasSlider = UiFactory::CreateSlider("VelocityBiasSlider", ps, {-40, 115}, {260, 24});
    VelocityBiasSlider->SetMinValue(-0.5f);
    VelocityBiasSlider->SetMaxValue(1.0f);
    velocityBiasSliderValue = UiFactory::CreateText("VelocityBiasValue", ps, "", 18, {140, 150}, {100, 30});
    UiFactory::CreateText("LerpFactorLabel", ps, "Lerp factor", 18, {-90, 70}, {180, 30}, TextAnchor::MiddleLeft);
    LerpFactorSlider = UiFactory::CreateSlider("LerpFactorSlider", ps, {-40, 35}, {260, 24});
    LerpFactorSlider->SetMaxValue(20.0f);
    lerpFactorSliderValue = UiFactory::CreateText("LerpFactorValue", ps, "", 18, {140, 70}, {100, 30});
    // Both pairs of step buttons share one group, so they can be hidden and shown in a single
    // call. It is centred on its parent, so the heights 115 and 35 line up with the sliders.
    RectTransform* steps = UiFactory::CreateRect("PlusMinus", ps, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {380, 60});
    plusMinusButtonsObjs = &steps->GetGameObject();
    DevPanel::StepButtons("VelocityBias", &steps->GetTransform(), {120, 115}, this,
                          [this](float m) { ChangeVelocityBiasFromButtons(m); });
    DevPanel::StepButtons("LerpFactor", &steps->GetTransform(), {120, 35}, this,
                          [this](float m) { ChangeLerpFactorFromButtons(m); });
    RectTransform* precision = UiFactory::CreateRect("Precision", ps, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {380, 40});
    precisionObj = &precision->GetGameObject();
    precisionValueText = DevPanel::ValueRow("Precision", &precision->GetTransform(), "Precision", {-170, 0});
    DevPanel::StepButtons("Precision", &precision->GetTransform(), {80, 0}, this,
                          [this](float m) { ChangePrecisionValue(static_cast<int>(m)); });
    RectTransform* samples = UiFactory::CreateRect("Samples", ps, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {380, 40});
    preSamplePathObj = &samples->GetGameObject();
    preSamplePathValueText = DevPanel::ValueRow("Samples", &samples->GetTransform(), "Samples", {-170, 0});
    DevPanel::StepButtons("Samples", &samples->GetTransform(), {80, 0}, this,
                          [this](float m) { ChangePreSamplePathValue(static_cast<int>(m) * 10); });

    // Middle column: the camera.
    GameObject* camera = group("CameraTarget", {0, 180}, {380, 200});
    cameraTargetObj = camera;
    Transform* ct = &camera->GetTransform();
    UiFactory::CreateText("CameraLabel", ct, "Camera", 18, {0, 80}, {360, 30});
    // Same order as the view names below, since one index picks both.
    Ref<Toggle>* toggles[] = {&rightEnemyCameraToggle, &middileEnemyCameraToggle, &leftEnemyCameraToggle,
                              &playerCameraToggle};
    const char* views[] = {"Right", "Middle", "Left", "Player"};
    for (int i = 0; i < 4; ++i) {
        const std::string v = views[i];
        // Two toggles to a line: the remainder picks the column and the quotient the row, so index
        // 3, Player, lands at (90, 0).
        Toggle* t = UiFactory::CreateToggle("Camera" + v, ct, v, {-90.0f + 180.0f * (i % 2), 40.0f - 40.0f * (i / 2)},
                                            {170, 34});
        *toggles[i] = t;
        t->onValueChanged.AddListener([this, v](bool on) {
            // Being switched off is ignored; only the toggle that turns on names the new target.
            if (on) SetCameraTarget(v);
        }, this);
    }
    currentCameraTargetInfo = UiFactory::CreateText("CameraInfo", ct, "", 16, {0, -60}, {360, 30});

    // Right column: kinematic bodies and steering markers.
    const auto shipButtons = [this](GameObject* parent, const char* prefix, bool withOthers, bool kinematic) {
        const char* ships[] = {"Right", "Middle", "Left", "Other", "Player"};
        // Steering markers are found through a lane, so "Other" and "Player" would lead to no ship
        // there and are left out. The kinematic group handles all five.
        const int n = withOthers ? 5 : 3;
        for (int i = 0; i < n; ++i) {
            const std::string v = ships[i];
            // Three buttons to a line: "Other", index 3, starts the second row at (-120, -84).
            UiFactory::CreateButton(prefix + v, &parent->GetTransform(), v,
                                    {-120.0f + 120.0f * (i % 3), -40.0f - 44.0f * (i / 3)}, {110, 36})
                ->onClick.AddListener([this, v, kinematic] {
                    if (kinematic)
                        SelectedKinematicShip(v);
                    else
                        SelectedEnemyTarget_AI(v);
                }, this);
        }
    };
    GameObject* kinematic = group("Kinematic", {400, 180}, {380, 200});
    SetShipsKinematicStateObj = kinematic;
    Toggle* kt = UiFactory::CreateToggle("KinematicToggle", &kinematic->GetTransform(), "Kinematic", {0, 40}, {200, 34});
    kt->onValueChanged.AddListener([this](bool on) {
        SetShipKinematic(on);
        // Shown on either change, because a ship must be picked to receive the off state as well
        // as the on state.
        Show(kinematicToggleObjs, true);
    }, this);
    RectTransform* kButtons = UiFactory::CreateRect("KinematicShips", &kinematic->GetTransform(), {0.5f, 0.5f},
                                                    {0.5f, 0.5f}, {0, 0}, {380, 120});
    kinematicToggleObjs = &kButtons->GetGameObject();
    // The buttons go into the inner group, so they can be hidden while the toggle beside them
    // stays visible.
    shipButtons(kinematicToggleObjs.Get(), "Kinematic", true, true);
    GameObject* marker = group("TargetMarker", {400, -80}, {380, 160});
    SetEnemyTarget_AIStateObj = marker;
    Toggle* mt = UiFactory::CreateToggle("MarkerToggle", &marker->GetTransform(), "Show steering point", {0, 40},
                                         {260, 34});
    mt->onValueChanged.AddListener([this](bool on) {
        SetEnemyTarget_AI(on);
        Show(target_AIToggleObjs, true);
    }, this);
    RectTransform* mButtons = UiFactory::CreateRect("MarkerShips", &marker->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                    {0, 0}, {380, 80});
    target_AIToggleObjs = &mButtons->GetGameObject();
    shipButtons(target_AIToggleObjs.Get(), "Marker", false, false);
}

}  // namespace nova
