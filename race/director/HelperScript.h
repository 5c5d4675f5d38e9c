#pragma once
// The race director: one per race scene, reached through HelperScript::Instance().
// At its creation it reads the current world and level from the GameController,
// places itself on the road, spawns the player's ship and the computer ships,
// binds their waypoint paths, applies the track's graphics settings and hands
// the finish line to the level's race mode. During the race it holds the race
// state every moving part waits for (RaceState, read through
// RaceState::Current()), the race statistics, the player's weapon values and
// the shared sounds, and offers the helpers for damage factors,
// random item draws, explosions and putting a ship back on the track.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialDesc.h"
#include "race/director/RaceState.h"
#include "race/director/ShipInitData.h"
#include "race/missions/PauseMission.h"
#include "state/config/LevelItemType.h"
#include "state/config/Weapon.h"

#include <memory>
#include <string>
#include <vector>

namespace nova {

class Animator;
class AudioSource;
class Camera;
class CameraShakeReceiver;
class CheckPointScript;
class GameObject;
class Light;
class Material;
class ParticleSystem;
class RectTransform;
class Text;
class Template;
struct Levels;
struct SpaceShips;
struct TrackSettings;

class HelperScript : public Component {
public:
    // The registered director; when none is (or it was destroyed), the first
    // one found in the scene, which is then registered. Null when there is none.
    static HelperScript* Instance();

    // Where the race stands; its transitions are made here, everyone reads it
    // through RaceState::Current().
    RaceState raceState;
    bool isShieldTaken = false;  // the player's shield is up

    // The level and the player's computed values.
    LevelItemType levelItemType = LevelItemType::Bullet;
    float weaponTime = 0;
    float shipStrike = 0;
    float playerDesiredVelocity = 0;
    int currentWorldID = 0;
    int currentLevelID = 0;
    int levelWinnedStars = 0;
    std::string currentTrackName;
    int currentTrackSettingIndex = 0;
    float extraEnemyStrikeFactor = 1.25f;

    // This race's statistics and rewards.
    int killWithBullet = 0, killWithMissile = 0, killWithPlasmaBeam = 0, killWithBomb = 0,
        killWithLightningGun = 0, smashing = 0, totalKill = 0, usingBoost = 0, playerDeath = 0, doubleKill = 0;
    float playtime = 0;
    float totalKillReward = 0;
    float levelTotalEarnedCoins = 0;
    std::vector<float> missionEarnedCoins;
    int playerRank = 0;
    float doubleKillExtraTimeRewardPercentage = 0.25f;
    Ref<GameObject> lastClickedFireButton;
    std::string weaponUsedLastKilling;
    int playerAlertCounter = 0;
    std::vector<std::string> EnemyNames;

    // The player's ship as spawned (its health and controls live on it).
    Ref<GameObject> playerShip;
    std::vector<Ref<GameObject>> enemyShips;  // spawned computer ships, in spawn order

    // Calls f(GameObject&) for the player's ship and each computer ship still there.
    template <typename F>
    void ForEachShip(F&& f) const {
        if (GameObject* p = playerShip.Get()) f(*p);
        for (const Ref<GameObject>& e : enemyShips)
            if (GameObject* g = e.Get()) f(*g);
    }

    // Shared sounds (null without a SoundController).
    AudioSource* levelMusicSource = nullptr;
    AudioSource* nextSource = nullptr;
    AudioSource* backSource = nullptr;
    AudioSource* goToRaceSource = nullptr;
    AudioSource* takeItemSource = nullptr;
    AudioSource* WrongSource = nullptr;
    AudioSource* yellowStarSource = nullptr;
    AudioSource* rewardAmountSource = nullptr;
    AudioSource* totalCoinsRewardAmountCounterSource = nullptr;
    AudioSource* levelOverSource = nullptr;
    AudioSource* playerResultSource = nullptr;
    AudioSource* missileWarningAlertSource = nullptr;

    // HUD bindings.
    Ref<RectTransform> totalKillNotification;
    Vec2 totalKillNotificationPosition{0, 0};
    Vec3 totalKillNotificationScale{1, 1, 1};
    Ref<Text> killValueText;
    Ref<ParticleSystem> skullParticle;
    Ref<Text> doubleKillText;
    Ref<Animator> doubleKillAnim;
    Ref<Animator> warningAlertAnim;

    // Cameras.
    float mainCamDefaultFar = 1000;
    float panningCamDefaultFar = 1000;
    Ref<GameObject> panningCamera;
    Ref<GameObject> mainCameraObject;  // the camera tagged "MainCamera"

    // Editor-set: where the director stands when the track gives no place,
    // the object naming the track's spawn place, the death material.
    std::string spawnPointPath = "SpawnPoints/PlayerSpawn";
    // The computer ships' start grid: each ship stands one step forward and one
    // side step to the other side of the ship before it (a zig-zag ahead of
    // the director). Steps are in metres; the scenes set them to the ships' size.
    float gridForwardStep = 1.0f;
    float gridSideStep = 1.0f;
    // The track settings' lights and bloom are written for a reference light
    // model; the scene converts them to this renderer's units with these factors
    // (all 1: the values as written).
    struct EffectCalibration {
        float ambient = 1, directional = 1, spotIntensity = 1, spotRange = 1, spotAngle = 1;
        float bloomIntensity = 1, bloomThreshold = 1;
        void Reflect(Reflector& r);
    } effectCalibration;
    MaterialDesc deathMaterial;  // "DeathMaterial": shown on destroyed ships
    std::shared_ptr<Material> deathMat;

    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Set-up steps (also called by the pause menu's options after a change).
    void CreatePlayer();
    void CreateEnemyAI();
    void SetGraphicQualitySettins();
    void SetLevelVisualEffectSettings();
    void SetCamDrawDistanceSettings();

    // Ship initialisation, called from the ships' own creation.
    PlayerShipData InitializePlayerShipData(GameObject& playerShip);
    // `currentEnemyShipID` is the ship's id before the call; an unknown model name keeps it.
    EnemyShipData InitializeEnemyShipData(GameObject& enemyShip, const std::string& enemyMeshModelName,
                                          int currentEnemyShipID = 0);

    // Helpers.
    float CheckShipDamageFactor(const std::string& modelName, const std::string& shipTag) const;
    int GenerateRandomNum(int lastRandNum) const;
    int GenerateRandomNum(int lastRandNum, int lastTwice) const;
    std::string GenerateRandomName() const;
    GameObject* ExplosionEffect(const Template& explosion, const Vec3& pos, float destroyTime, float shakePower,
                                float radius, GameObject* par);
    // What an explosion effect does besides its particles: the explosion sound
    // on `source` (made on `effect` when null; returned, so an effect used
    // again plays it again) and the player's camera shaken by the distance.
    AudioSource* ExplosionSoundAndShake(GameObject& effect, AudioSource* source, const Vec3& pos, float shakePower,
                                        float radius);
    void PlaceObjToClosestTransform(CheckPointScript& checkPointScript);
    // How long an explosion template plays: the duration of the particle
    // system on its root (1 s without one).
    static float ExplosionDuration(const Template& explosion);

    // The race camera's shake (on "Pivot"), null when there is none.
    CameraShakeReceiver* CameraShake() const;
    Camera* MainCamera() const;
    Camera* PanningCameraComponent() const;

    // The level being raced (null without a GameController or a matching level).
    const Levels* CurrentLevel() const;
    const TrackSettings* CurrentTrackSettings() const;
    // Size of the item catalogue for the random draws (six weapons).
    int itemCatalogueCount = 6;

    // Kill tracking and race statistics (HelperScriptStats.cpp).
    bool doubleKillCheckOn = false;
    RoutineHandle killNotificationRoutine;
    void SaveLevelStatus(const std::string& statu);
    // This race's kills with a weapon (the shield kills nobody: 0).
    int KillsWith(Weapon weapon) const;
    Routine KillNotificationOn();
    Routine CheckDoubleKill();
    void MissileWarningAlert();
    void UpdatePlayerStatus();
    void UpdatePlayerLevelStatus();

    // Missions and career progression (HelperScriptMissions.cpp).
    int GetMissionParam(const std::string& missionName) const;
    static bool CheckMissionCompletion(int missionRequirement, int accomplishedMission,
                                       const std::string& comparisonType);
    std::vector<bool> CheckLevelMissions();
    void CheckPauseMenuLevelMissions(std::vector<PauseMission>& missions) const;
    void CheckNextLevel();
    void ComplianceForNewWorld();

private:
    int* KillCounter(Weapon weapon);
    void ReadLevel();
    void MoveToTrackSpawnPoint();
    void BindHud();
    void AttachRaceMode();
    void CreateAudioSources();
    AudioSource* MakeSource(const std::string& clip, const std::string& group, bool loop, float volume);
    const SpaceShips* SelectedShip() const;
    void FinishKillCredit(const std::string& weaponWord, float healthBonus);

    Ref<Component> camShake_;
    bool duplicate_ = false;
};

}  // namespace nova
