/*
 * Sets up a race scene and gives later code its view of the current level. Awake registers one
 * director, stores the level's indices, settles the director's pose, creates the ships, binds the
 * HUD and applies the settings, and several of these steps rely on results of earlier ones. Start
 * then adds the death material, the camera shake and the sounds, and OnDestroy gives the
 * registration back. CurrentLevel and CurrentTrackSettings look their entry up from the stored
 * indices at every call and give null when it can't be found, so callers test the result.
 */
#include "race/director/HelperScript.h"

#include "engine/core/InstanceLookup.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "race/director/CameraShakeReceiver.h"
#include "race/hud/HudPaths.h"
#include "race/director/RoadPlacement.h"
#include "race/modes/RaceModeRegistry.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"
#include "state/audio/SoundController.h"

namespace nova {

namespace {
Ref<HelperScript> gInstance;
}

void HelperScript::EffectCalibration::Reflect(Reflector& r) {
    r("ambient", ambient);
    r("directional", directional);
    r("spotIntensity", spotIntensity);
    r("spotRange", spotRange);
    r("spotAngle", spotAngle);
    r("bloomIntensity", bloomIntensity);
    r("bloomThreshold", bloomThreshold);
}

HelperScript* HelperScript::Instance() {
    // A duplicate stays in the scene until its destruction is carried out, so the search has to
    // pass over it or it could be registered after all.
    return FindRegisteredInstance(gInstance, [](const HelperScript& h) { return !h.duplicate_; });
}

// The quoted names connect the fields with the values set in the scene. Renaming one cuts it off
// from values stored under the old name, and the default from the header would stay.
void HelperScript::Reflect(Reflector& r) {
    r("spawnPointPath", spawnPointPath);
    r("gridForwardStep", gridForwardStep);
    r("gridSideStep", gridSideStep);
    r("deathMaterial", deathMaterial);
    r("effectCalibration", effectCalibration);
    r("doubleKillExtraTimeRewardPercentage", doubleKillExtraTimeRewardPercentage);
    r("itemCatalogueCount", itemCatalogueCount);
}

// Set-up, in order. A second director in the scene removes itself and does nothing else.
void HelperScript::Awake() {
    HelperScript* registered = gInstance.Get();
    // A registered director that is already being destroyed doesn't count as a rival, so the
    // director of a newly loaded scene can take over while the old one is still going away.
    if (registered && registered != this && !registered->IsDestroying()) {
        Log::warning("race: a second race director on '{}' removes itself", GetGameObject().Name());
        // Start and Instance() both test this flag, so it is set before the destruction is
        // requested.
        duplicate_ = true;
        Engine::Get().Destroy(&GetGameObject());
        return;
    }
    // Registration and the race state come first, so that code run by the later steps can already
    // reach them through Instance() and RaceState::Current().
    gInstance = this;
    raceState.MakeCurrent();
    // Until this has run, both indices are 0 and CurrentLevel() would name the first level of the
    // first world, so every step that asks for the level has to come after it.
    ReadLevel();
    // The listener's pause is static rather than part of the scene; a pause left over from an
    // earlier scene would otherwise carry on into this race.
    AudioListener::SetPause(false);
    // First the spawn place, then the drop onto the road from there. The start grid is measured
    // from the director, so its pose must be final before the ships are created.
    MoveToTrackSpawnPoint();
    RoadPlacement::PlaceOnRoad(GetTransform(), -Axis::Up);
    mainCameraObject = GameObject::FindWithTag("MainCamera");
    CreatePlayer();
    CreateEnemyAI();
    // Without a level the factor keeps its default of 1.25.
    if (const Levels* level = CurrentLevel()) extraEnemyStrikeFactor = level->extraEnemyStrike;
    panningCamera = GameObject::Find("PanningCamera");
    // Read before SetCamDrawDistanceSettings runs, so the stored default is the scene's own far
    // plane. Without a panning camera it stays at 1000.
    if (Camera* cam = PanningCameraComponent()) panningCamDefaultFar = cam->farClipPlane;
    BindHud();
    SetGraphicQualitySettins();
    SetLevelVisualEffectSettings();
    SetCamDrawDistanceSettings();
    AttachRaceMode();
    if (QuitDialogState::quitButtonClicked && QuitDialogState::checkSceneAction) QuitDialogState::checkSceneAction();
}

// Resources and sounds, before the first frame.
void HelperScript::Start() {
    if (duplicate_) return;
    deathMat = deathMaterial.Shared();
    // The receiver is an interface, while camShake_ refers to a Component, so the pointer is cast
    // across to the component that implements it. CameraShake() casts it back.
    if (GameObject* pivot = GameObject::Find("Pivot"))
        if (auto* shake = pivot->GetComponent<CameraShakeReceiver>()) camShake_ = dynamic_cast<Component*>(shake);
    CreateAudioSources();
}

void HelperScript::OnDestroy() {
    raceState.StopBeingCurrent();
    // A duplicate passes through here too; the comparison keeps it from clearing the registration
    // of the director that stays.
    if (gInstance.Get() == this) gInstance.Reset();
}

void HelperScript::ReadLevel() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) {
        Log::error("race: no GameController with a configuration; the race director has no level");
        return;
    }
    currentWorldID = gc->currentWorldID;
    currentLevelID = gc->currentLevelID;
    const Levels* level = CurrentLevel();
    if (!level) {
        // The indices keep their unmatched values here, so CurrentLevel() goes on returning null
        // and the later steps skip their level-dependent work.
        Log::error("race: world {} level {} is not in the configuration", currentWorldID, currentLevelID);
        return;
    }
    levelItemType = level->levelItemType;
    currentTrackName = level->trackName;
    currentTrackSettingIndex = gc->Config().trackSettingsAsset.IndexForTrack(currentTrackName);
}

const Levels* HelperScript::CurrentLevel() const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return nullptr;
    // Indices count from 0: world 1, level 3 is worlds[1].levels[3]. The result points into the
    // configuration, which owns it.
    const auto& worlds = gc->Config().levelAsset.worlds;
    if (currentWorldID < 0 || currentWorldID >= static_cast<int>(worlds.size())) return nullptr;
    const auto& levels = worlds[static_cast<std::size_t>(currentWorldID)].levels;
    if (currentLevelID < 0 || currentLevelID >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(currentLevelID)];
}

const TrackSettings* HelperScript::CurrentTrackSettings() const {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->HasConfig()) return nullptr;
    const auto& all = gc->Config().trackSettingsAsset.trackSettings;
    if (currentTrackSettingIndex < 0 || currentTrackSettingIndex >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<std::size_t>(currentTrackSettingIndex)];
}

// The track is built in code, so the scene file cannot know where its start
// grid is: the director stands where the track says the player starts.
void HelperScript::MoveToTrackSpawnPoint() {
    if (spawnPointPath.empty()) return;
    // Without such an object the director keeps the place the scene gave it.
    GameObject* spawn = GameObject::Find(spawnPointPath);
    if (!spawn) return;
    GetTransform().SetPositionAndRotation(spawn->GetTransform().Position(), spawn->GetTransform().Rotation());
}

void HelperScript::BindHud() {
    GameController* gc = GameController::Instance();
    HudPaths hud("race director");
    if (GameObject* o = hud.Object("HUDCanvas/HUDPanel/TotalKillNotification")) {
        totalKillNotification = o->GetComponent<RectTransform>();
        // Position and scale are taken during set-up, so they hold the notification's initial
        // layout.
        if (totalKillNotification) totalKillNotificationPosition = totalKillNotification->AnchoredPosition();
        totalKillNotificationScale = o->GetTransform().LocalScale();
        if (Transform* skull = o->GetTransform().Find("SkullImage"))
            skullParticle = skull->GetGameObject().GetComponentInChildren<ParticleSystem>(true);
    }
    killValueText = hud.Get<Text>("HUDCanvas/HUDPanel/TotalKillNotification/KillValueImage/KillValueText", "text");
    doubleKillText = hud.Get<Text>("HUDCanvas/HUDPanel/DoubleKillNotification/DoubleKilledImage/Text", "text");
    if (Text* t = doubleKillText.Get()) {
        if (gc) gc->ChangeFontProperties(t, true);
        if (Transform* parent = t->GetTransform().Parent()) doubleKillAnim = parent->GetGameObject().GetComponent<Animator>();
    }
    warningAlertAnim = hud.Get<Animator>("HUDCanvas/HUDPanel/WarningAlert", "animator");
    // Asks for the "x" at 5 below the label's own font size, for example 35 on a label of 40, and
    // puts the kill count after it.
    if (Text* t = killValueText.Get())
        t->SetText(GameController::ChangeRichTextStringSize(t->FontSize() - 5, "x") + std::to_string(totalKill));
}

void HelperScript::AttachRaceMode() {
    const Levels* level = CurrentLevel();
    GameObject* ending = GameObject::FindWithTag("EndingGame");
    if (!level || !ending) {
        if (!ending) Log::warning("race: the scene has no object tagged EndingGame");
        return;
    }
    if (level->IsClassicRace()) {
        RaceModeRegistry::AttachTo("Classic", *ending);
        Transform& t = ending->GetTransform();
        // Compares the finish object's children with the lap count. With 1 lap and 2 children, the
        // second child is removed; with 2 laps and 2 children, both stay. The test for more than
        // one child keeps GetChild(1) within range.
        if (t.ChildCount() != level->levelLapNumber && t.ChildCount() > 1)
            Engine::Get().Destroy(&t.GetChild(1)->GetGameObject());
    } else {
        RaceModeRegistry::AttachTo("Knockout", *ending);
    }
}

AudioSource* HelperScript::MakeSource(const std::string& clip, const std::string& group, bool loop, float volume) {
    SoundController* sound = SoundController::Instance();
    if (!sound) return nullptr;
    return sound->CreateSource(clip, group, &GetGameObject(), 0, 0, loop, 0, volume);
}

void HelperScript::CreateAudioSources() {
    if (!SoundController::Instance()) {
        Log::info("race: no SoundController; the race is silent");
        return;
    }
    levelMusicSource = MakeSource("levelMusic", "LevelMusic", true, 0.38f);
    nextSource = MakeSource("ui_next", "SoundFX", false, 1);
    backSource = MakeSource("ui_back", "SoundFX", false, 1);
    goToRaceSource = MakeSource("ui_go_to_race", "SoundFX", false, 1);
    // These three must still be heard while the listener is paused. MakeSource can return null,
    // hence the test.
    for (AudioSource* s : {nextSource, backSource, goToRaceSource})
        if (s) s->ignoreListenerPause = true;
    takeItemSource = MakeSource("take_item", "SoundFX", false, 1);
    WrongSource = MakeSource("wrong", "SoundFX", false, 1);
    yellowStarSource = MakeSource("yellow_star", "SoundFX", false, 1);
    rewardAmountSource = MakeSource("reward_amount", "SoundFX", false, 1);
    totalCoinsRewardAmountCounterSource = MakeSource("total_coins_reward_amount", "SoundFX", false, 1);
    levelOverSource = MakeSource("level_over_music", "LevelOver", true, 1);
    playerResultSource = MakeSource("player_result", "SoundFX", false, 1);
    missileWarningAlertSource = MakeSource("missile_warning_alert", "SoundFX", true, 1);
}

CameraShakeReceiver* HelperScript::CameraShake() const {
    return dynamic_cast<CameraShakeReceiver*>(camShake_.Get());
}

// Searches below the tagged object at each call, so the result is null once that object is gone
// and no camera pointer is kept here.
Camera* HelperScript::MainCamera() const {
    GameObject* o = mainCameraObject.Get();
    return o ? o->GetComponentInChildren<Camera>(true) : nullptr;
}

Camera* HelperScript::PanningCameraComponent() const {
    GameObject* o = panningCamera.Get();
    return o ? o->GetComponentInChildren<Camera>(true) : nullptr;
}

}  // namespace nova
