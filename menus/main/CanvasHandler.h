#pragma once
// The main menu's controller, on the top bar of the "Menu" scene: it switches
// between the five menu canvases (main menu, profile, garage, options,
// career), moves the camera rig to each canvas's mount and blurs the backdrop
// behind some of them, keeps the top bar up to date (money counters that
// count up, total stars, player level and name, the current canvas's title,
// the back button), runs the notification canvas's reward, warning and yes/no
// pop-ups, the rate-us reward, the fade-in and the menu's interstitial.
//
// Which canvas shows is the last entry of GameController::MenuTracker (the
// app-wide list survives race scenes, so the menu reopens where the race was
// started). Forward buttons push, back pops, the main menu resets it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "menus/text/TextBaseline.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nova {

class Animator;
class AudioSource;
class BlurEffect;
class Button;
class Canvas;
class GameObject;
class Image;
class LevelManager;
class ParticleSystem;
class SpaceShipGarage;
class Text;

class CanvasHandler : public Component {
public:
    static CanvasHandler* Instance();
    // The registered handler only (no scene search): null outside the menu.
    static CanvasHandler* TryInstance();

    // Canvas names of the menu tracker.
    static constexpr const char* kMainMenu = "MainMenu";
    static constexpr const char* kPlayerInfo = "PlayerInfo";
    static constexpr const char* kGarage = "Garage";
    static constexpr const char* kOptions = "Options";
    static constexpr const char* kCareer = "Career";

    static inline bool isRateUsPopUpShowed = false;
    static constexpr double kRateUsReward = 5000;
    static constexpr double kRateUsAfterSeconds = 400;

    // Set in the scene file.
    Ref<GameObject> camPivot;
    Ref<BlurEffect> blurEffect;
    Ref<GameObject> MainMenuMount, GarageMenuMount, OptionsMenuMount, PlayerInfoMount, CareerMenuMount;
    Ref<Canvas> MainMenuCanvas, PlayerInfoCanvas, GarageCanvas, OptionsCanvas, CareerCanvas, NotificationCanvas;
    Ref<Text> topPanelDescription;
    Ref<GameObject> OptionsAndPlayerInfo;
    Ref<GameObject> BackAndMenuDescription;
    Ref<Button> backButton;
    Ref<Button> rateUsButton;
    Ref<GameObject> rotationObject;
    Ref<ParticleSystem> rewardParticle;
    Ref<ParticleSystem> newOpendUniverseParticle;
    Ref<Animator> mainMenuPanelAnim, garageCanvasShipFeaturePanelAnim, garageCanvasPanelAnim,
        playerInfoCanvasPanelAnim, playerInfoCanvasInfoAndMedalsPanelsAnim, optionsCanvasPanelAnim;
    std::vector<Ref<Animator>> careerCanvasAnims;
    Ref<Animator> nextButtonAnim;
    std::string coinsSprite = "Rewards/Coin";
    std::string diamondSprite = "Rewards/Diamond";
    std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.novacircuit.game";
    float countUpSeconds = 0.6f;  // the money counters run up to a new balance in this time

    // Found at start.
    Ref<GameObject> CoinsRewardedVideoButton;
    Ref<Button> garageButton, optionsButton, playerInfoButton, careerButton;
    Ref<GameObject> blackPanel;
    Ref<Text> CoinsText, DiamondText, TotalStar, PlayerLevel, PlayerName;
    Ref<Text> garageButtonText, careerText;
    Ref<Image> Fader;
    Ref<Animator> mainMenuTopPanelAnim;
    Ref<LevelManager> levelManager;
    Ref<Image> NotiBlackPanelImage;
    Ref<Animator> NotiPopUpPanelAnim;
    Ref<Button> closeNotiPanelButton;
    Ref<Text> closeButtonText;
    Ref<GameObject> RewardNotification, WarningNotification, RequestNotification;
    Ref<Animator> requestPopUpPanelAnim;
    Ref<Button> yesRequestPanelButton, noRequestPanelButton;

    // Sounds, made at start through the sound controller.
    Ref<AudioSource> backgroundSource, nextSource, backSource, upgradeButtonsSource, buyShipSource, goToRaceSource,
        takeItemSource, WrongSource, rewardSource, ClosePopUpSource;

    std::function<void()> rateUsAction;
    double sceneStartTime = 0;
    bool isSmoothFollowEnab = false;
    Vec3 initialRotationObjectPos{0.0f};
    Quat initialRotationObjectRot{1, 0, 0, 0};
    Ref<GameObject> currentMount;
    int mainMenuTopPanelHash = 0;
    int nextButtonAnimHash = 0;

    CanvasHandler();
    void Reflect(Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // The shared menu tracker (GameController's list).
    std::vector<std::string>& Tracker();
    std::string CurrentCanvasName();

    void UpdateMoneyText();
    void ShowSaveNoticeOnce();
    void NotificationPanelOn(const std::string& rewardType, const std::string& topPanelDescription,
                             double rewardAmount);
    void NotificationPanelOn(int amount, const std::string& rewardDesc, const std::string& topPanelDescription,
                             const std::string& mySprite);
    void NotificationPanelOn(const std::string& descriptionKeyword, bool isActive);
    void NotificationPanelOff();
    void RequestPanelOn(float amount, const std::string& requestDesc, const std::string& topPanelDescription);
    void RequestPanelOff();
    void SetRateUsReward();

    void AddCanvasName(const std::string& canvasName);
    void FindAndSetMount(const std::string& canvasName);
    void ChangeToNewCanvas();
    void MainMenuCanvasOn();
    void PlayerInfoOn();
    void GarageCanvasOn();
    void OptionsCanvasOn();
    void CareerCanvasOn();
    void CareerCanvasBack();
    void PlayCurrentCanvasReverseAnim();
    void TriggerTopPanelAnimation();

    void PlayNextFXSource();
    void PlayBackFXSource();
    void PlayGoToRaceFXSource();
    void PlayClosePopUpFXSource();
    static void Play(AudioSource* source);

    void SetMainMenuTextLanguage();
    bool IsCameraMoving() const { return changeMount_.IsRunning(); }
    // The balance the counters show this frame (they count up to the real one).
    double ShownCoins() const { return shownCoins_; }
    double ShownDiamonds() const { return shownDiamonds_; }
    RoutineHandle InterstitialRoutine() const { return interstitial_; }
    void StopInterstitialRoutine();
    // The garage on the display's "SpaceShipList" (null without one).
    SpaceShipGarage* Garage() const;

private:
    Routine FadeOut();
    Routine ChangeMount(float blurTarget, bool follow);
    Routine WaitAndShowInterstital();

    void CreateSoundSources();
    void FindScenePaths();
    void BindButtons();
    void BindRateUs();
    void ArmRateUsReward();
    void OpenStorePage();
    void SetBackListener();
    void ShowCanvases(Canvas* shown);
    void ShowTopBar(const char* titleKey, bool mainMenu, bool garage, std::optional<bool> video, bool black,
                    std::optional<bool> money);
    void SetMoneyAndStarsShown(bool shown);
    void ShowSelectedShip();
    void WriteCounters();

    RoutineHandle changeMount_, fade_, interstitial_;
    double shownCoins_ = 0, shownDiamonds_ = 0;
    double fromCoins_ = 0, fromDiamonds_ = 0;
    double countStart_ = -1;
    TextBaseline descriptionBase_, coinsBase_, diamondsBase_, starBase_, levelBase_, nameBase_, rateUsBase_,
        closeBase_, warningBase_, notificationBase_, rewardTopBase_, requestBase_, requestTopBase_, yesBase_, noBase_,
        careerBase_, garageBase_;
};

}  // namespace nova
