/*
 * Runs the menu scene's canvases, camera moves, pop-ups, money counters and menu sounds. The path
 * of opened canvases is a list of names held by GameController, and its last entry decides what is
 * shown. A forward button plays the old canvas out, adds its own name and sends the camera to the
 * matching mount, while the canvas swap itself waits for the top bar's animation to call
 * ChangeToNewCanvas. Back does the same after taking the last name off. Start must look up the
 * scene objects before it binds buttons or writes texts, because both work on what was found.
 */
#include "menus/main/CanvasHandler.h"

#include "menus/garage/SpaceShipGarage.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceLookup.h"
#include "engine/core/Log.h"
#include "engine/core/Reflector.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppServices.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/SpriteLibrary.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/ads/AdManager.h"
#include "menus/ads/CoinsRewardedVideo.h"
#include "menus/career/LevelManager.h"
#include "menus/main/MenuSprites.h"
#include "menus/profile/CreateUserAccount.h"
#include "menus/profile/MedalEvaluation.h"
#include "state/save/SaveSession.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"
#include "state/audio/SoundController.h"
#include "state/text/TextHelpers.h"

#include <cmath>

namespace nova {

namespace {

// The registered handler. Awake fills it and OnDestroy empties it, and the code here asks
// IsDestroying before it trusts the entry, since an object may still be reachable while it is
// being torn down.
Ref<CanvasHandler> gInstance;


// Looks up a child by path and returns the object itself or one of its components. A null root
// gives null without a log line, so lookups can be chained on optional objects. A wrong path is
// logged, but a child that lacks the component gives whatever GetComponent returns without a
// warning from here.
template <typename T>
T* Below(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    Transform* t = root->GetTransform().Find(path);
    if (!t) {
        Log::warning("menu: '{}' has no '{}'", root->Name(), path);
        return nullptr;
    }
    if constexpr (std::is_same_v<T, GameObject>) return &t->GetGameObject();
    else return t->GetGameObject().GetComponent<T>();
}

// The bool parameter has the same name on the panel animators, so one helper serves them. A
// missing animator is passed over, which lets a scene leave a panel without one.
void SetCanvasOn(Animator* a, bool on) {
    if (a) a->SetBool("IsCanvasOn", on);
}

void ShowObject(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

CanvasHandler* CanvasHandler::Instance() { return FindRegisteredInstance(gInstance); }

// Gives null instead of a handler that is on its way out, so callers must test the result. It
// looks no further than the registered entry.
CanvasHandler* CanvasHandler::TryInstance() {
    CanvasHandler* h = gInstance.Get();
    return h && !h->IsDestroying() ? h : nullptr;
}

// The top bar's trigger name is hashed once here, and TriggerTopPanelAnimation then uses the
// number instead of the string.
CanvasHandler::CanvasHandler()
    : mainMenuTopPanelHash(Animator::StringToHash("IsPanelTriggered")),
      nextButtonAnimHash(Animator::StringToHash("IsTriggered")) {}

// The key strings tie these fields to the scene data, odd spellings included, so renaming a key
// cuts its link. Widgets that are not listed here are found by path in FindScenePaths or made in
// CreateSoundSources.
void CanvasHandler::Reflect(Reflector& r) {
    r("camPivot", camPivot);
    r("blurEffect", blurEffect);
    r("MainMenuMount", MainMenuMount);
    r("GarageMenuMount", GarageMenuMount);
    r("OptionsMenuMount", OptionsMenuMount);
    r("PlayerInfoMount", PlayerInfoMount);
    r("CareerMenuMount", CareerMenuMount);
    r("MainMenuCanvas", MainMenuCanvas);
    r("PlayerInfoCanvas", PlayerInfoCanvas);
    r("GarageCanvas", GarageCanvas);
    r("OptionsCanvas", OptionsCanvas);
    r("CareerCanvas", CareerCanvas);
    r("NotificationCanvas", NotificationCanvas);
    r("topPanelDescription", topPanelDescription);
    r("OptionsAndPlayerInfo", OptionsAndPlayerInfo);
    r("BackAndMenuDescription", BackAndMenuDescription);
    r("backButton", backButton);
    r("rateUsButton", rateUsButton);
    r("rotationObject", rotationObject);
    r("rewardParticle", rewardParticle);
    r("newOpendUniverseParticle", newOpendUniverseParticle);
    r("mainMenuPanelAnim", mainMenuPanelAnim);
    r("garageCanvasShipFeaturePanelAnim", garageCanvasShipFeaturePanelAnim);
    r("garageCanvasPanelAnim", garageCanvasPanelAnim);
    r("playerInfoCanvasPanelAnim", playerInfoCanvasPanelAnim);
    r("playerInfoCanvasInfoAndMedalsPanelsAnim", playerInfoCanvasInfoAndMedalsPanelsAnim);
    r("optionsCanvasPanelAnim", optionsCanvasPanelAnim);
    r("careerCanvasAnims", careerCanvasAnims);
    r("nextButtonAnim", nextButtonAnim);
    r("coinsSprite", coinsSprite);
    r("diamondSprite", diamondSprite);
    r("storePageUrl", storePageUrl);
    r("countUpSeconds", countUpSeconds);
}

// Registers the first handler; a second one removes its object. The quit
// dialog's pending scene check runs here, as the menu is being made.
void CanvasHandler::Awake() {
    // The return comes before the registration and the quit dialog check, so a duplicate neither
    // replaces the first handler nor runs the pending check again.
    if (CanvasHandler* other = gInstance.Get(); other && other != this && !other->IsDestroying()) {
        Engine::Get().Destroy(&GetGameObject());
        return;
    }
    gInstance = this;
    if (QuitDialogState::quitButtonClicked && QuitDialogState::checkSceneAction) QuitDialogState::checkSceneAction();
}

void CanvasHandler::OnDestroy() {
    // A duplicate removed by Awake also ends up here, and the comparison keeps it from clearing
    // the entry of the handler that is still in use.
    if (gInstance.Get() == this) gInstance = nullptr;
    // Start hands AdManager callbacks that capture this object, so they have to be given up before
    // the object is gone.
    if (AdManager* ads = AdManager::Instance()) ads->ForgetOwner(this);
}

// Returns the controller's own list by reference, so pushes and pops by the callers change the
// stored path. Without a controller they work on one static list instead, which keeps navigation
// usable and spares the callers a null check.
std::vector<std::string>& CanvasHandler::Tracker() {
    static std::vector<std::string> none;
    GameController* gc = GameController::Instance();
    return gc ? gc->MenuTracker : none;
}

// An empty path gives an empty name, which both FindAndSetMount and ChangeToNewCanvas treat as the
// main menu.
std::string CanvasHandler::CurrentCanvasName() {
    const auto& t = Tracker();
    return t.empty() ? std::string() : t.back();
}

// The order matters. Sounds are made before the video offer is given nextSource, and scene paths
// are found before buttons are bound and texts are written. The canvas path may already hold names
// from before this scene, so the menu opens on the last of them and not necessarily on the main
// menu.
void CanvasHandler::Start() {
    MenuSprites::RegisterAll();
    sceneStartTime = Time::GameTime();
    if (GameObject* career = CareerCanvas ? &CareerCanvas->GetGameObject() : nullptr)
        levelManager = career->GetComponent<LevelManager>();
    mainMenuTopPanelAnim = GetGameObject().GetComponent<Animator>();
    if (GameObject* r = rotationObject.Get()) {
        initialRotationObjectPos = r->GetTransform().Position();
        initialRotationObjectRot = r->GetTransform().Rotation();
    }
    AudioListener::SetPause(false);
    CreateSoundSources();
    Play(backgroundSource.Get());
    FindScenePaths();
    if (GameObject* video = CoinsRewardedVideoButton.Get())
        if (auto* offer = video->GetComponent<CoinsRewardedVideo>()) offer->nextSource = nextSource;
    if (Image* backdrop = NotiBlackPanelImage.Get()) backdrop->SetEnabled(false);
    ShowObject(RewardNotification.Get(), false);
    ShowObject(WarningNotification.Get(), false);
    BindButtons();
    BindRateUs();
    SetMainMenuTextLanguage();
    GameController* gc = GameController::Instance();
    // Seeding the shown amounts with the balance makes the UpdateMoneyText call below find nothing
    // to count, so the menu opens with the final numbers instead of running up from zero.
    if (gc) {
        shownCoins_ = fromCoins_ = gc->totalCoins;
        shownDiamonds_ = fromDiamonds_ = gc->totalDiamond;
    }
    UpdateMoneyText();
    ShowSelectedShip();
    // Puts the main menu panel in its away state first. If the main menu is the current canvas,
    // ChangeToNewCanvas clears the flag again below and the panel comes in; with another canvas it
    // stays away.
    SetCanvasOn(mainMenuPanelAnim.Get(), true);
    FindAndSetMount(CurrentCanvasName());
    ChangeToNewCanvas();
    fade_ = StartRoutine(FadeOut(), "FadeOut");
    const bool online = AppServices::IsInternetReachable();
    // The rate-us request and the interstitial exclude each other for one menu start. The request
    // needs an unused reward, a pop-up not yet shown, enough game time and a connection; if one of
    // these fails, the ad routine is started and applies its own conditions.
    if (gc && !gc->isRateUsClicked && !isRateUsPopUpShowed && Time::GameTime() > kRateUsAfterSeconds && online) {
        isRateUsPopUpShowed = true;
        RequestPanelOn(static_cast<float>(kRateUsReward), "RateUsRequest", "LikeThisGame");
    } else {
        interstitial_ = StartRoutine(WaitAndShowInterstital(), "WaitAndShowInterstital");
    }
    // Made here when the menu is the first scene (the start-up scene normally
    // makes it), so a reward always finds the menu's pop-up.
    if (AdManager* ads = AdManager::GetOrCreate()) {
        ads->SetMenuInterstitialStopper(this, [this] { StopInterstitialRoutine(); });
        // This callback does not add coins itself. It expects the balance to hold them already,
        // then lets the counter run up to it and shows the amount in the reward pop-up.
        ads->SetMenuRewardView(this, [this](int coins) {
            UpdateMoneyText();
            NotificationPanelOn("Coins", "RewardedDesc", coins);
        });
    }
}

// The menu's music and sound effects, flat (2D) sources on this object.
void CanvasHandler::CreateSoundSources() {
    SoundController* sound = SoundController::Instance();
    if (!sound) return;
    auto make = [&](const AudioClipPtr& clip, const char* group, bool loop, float volume) {
        return Ref<AudioSource>(sound->InitializeSoundFXAudioSource(clip, group, &GetGameObject(), 0, 0, loop, 0, volume));
    };
    backgroundSource = make(sound->backGroundMusic, "BackGroundMusic", true, 0.5f);
    nextSource = make(sound->nextButtonFX, "SoundFX", false, 1);
    backSource = make(sound->backButtonFX, "SoundFX", false, 1);
    upgradeButtonsSource = make(sound->upgradeButtonsFX, "SoundFX", false, 1);
    buyShipSource = make(sound->buyShipFX, "SoundFX", false, 1);
    goToRaceSource = make(sound->goToRaceFX, "SoundFX", false, 1);
    takeItemSource = make(sound->takeItemFX, "SoundFX", false, 1);
    WrongSource = make(sound->WrongFX, "SoundFX", false, 1);
    rewardSource = make(sound->rewardFX, "SoundFX", false, 1);
    ClosePopUpSource = make(sound->ClosePopUpFX, "SoundFX", false, 1);
}

// Resolves widgets by their path under this object or under the canvases and panels set in the
// scene, so renaming or moving an object there breaks the matching line here. The Capture calls
// come last because they take the texts found above, and they run before Start hides the
// notification panels.
void CanvasHandler::FindScenePaths() {
    GameObject& self = GetGameObject();
    if (MainMenuCanvas) Fader = Below<Image>(&MainMenuCanvas->GetGameObject(), "Fader");
    CoinsText = Below<Text>(&self, "Coins/CoinsText");
    DiamondText = Below<Text>(&self, "Diamonds/DiamondsText");
    TotalStar = Below<Text>(&self, "TotalStar/TotalStarText");
    PlayerLevel = Below<Text>(&self, "OptionsAndPlayerInfo/PlayerInfo/DogTag/PlayerLevel");
    PlayerName = Below<Text>(&self, "OptionsAndPlayerInfo/PlayerInfo/DogTag/PlayerName");
    optionsButton = Below<Button>(OptionsAndPlayerInfo.Get(), "Options");
    playerInfoButton = Below<Button>(OptionsAndPlayerInfo.Get(), "PlayerInfo");
    blackPanel = Below<GameObject>(BackAndMenuDescription.Get(), "BlackPanel");
    garageButton = Below<Button>(&self, "Garage");
    garageButtonText = Below<Text>(&self, "Garage/GarageText");
    CoinsRewardedVideoButton = Below<GameObject>(&self, "CoinsRewardedVideoButton");
    if (MainMenuCanvas) {
        careerButton = Below<Button>(&MainMenuCanvas->GetGameObject(), "MainMenuPanel/PlayCareer");
        if (Button* b = careerButton.Get()) careerText = b->GetGameObject().GetComponentInChildren<Text>(false);
    }
    if (GameObject* n = NotificationCanvas ? &NotificationCanvas->GetGameObject() : nullptr) {
        NotiBlackPanelImage = Below<Image>(n, "NotificationBlackPanel");
        NotiPopUpPanelAnim = Below<Animator>(n, "NotificationBlackPanel/PopUpPanel");
        closeNotiPanelButton = Below<Button>(n, "NotificationBlackPanel/PopUpPanel/CloseButton");
        if (Button* b = closeNotiPanelButton.Get()) closeButtonText = b->GetGameObject().GetComponentInChildren<Text>(true);
        RewardNotification = Below<GameObject>(n, "NotificationBlackPanel/PopUpPanel/RewardNotification");
        WarningNotification = Below<GameObject>(n, "NotificationBlackPanel/PopUpPanel/WarningNotification");
        requestPopUpPanelAnim = Below<Animator>(n, "NotificationBlackPanel/StandartPopUpPanel");
        yesRequestPanelButton = Below<Button>(n, "NotificationBlackPanel/StandartPopUpPanel/YesButton");
        noRequestPanelButton = Below<Button>(n, "NotificationBlackPanel/StandartPopUpPanel/NoButton");
        RequestNotification = Below<GameObject>(n, "NotificationBlackPanel/StandartPopUpPanel/RequestNotification");
    }
    descriptionBase_.Capture(topPanelDescription.Get());
    coinsBase_.Capture(CoinsText.Get());
    diamondsBase_.Capture(DiamondText.Get());
    starBase_.Capture(TotalStar.Get());
    levelBase_.Capture(PlayerLevel.Get());
    nameBase_.Capture(PlayerName.Get());
    closeBase_.Capture(closeButtonText.Get());
    careerBase_.Capture(careerText.Get());
    garageBase_.Capture(garageButtonText.Get());
    if (Button* b = rateUsButton.Get()) rateUsBase_.Capture(b->GetGameObject().GetComponentInChildren<Text>(true));
    if (GameObject* w = WarningNotification.Get()) warningBase_.Capture(w->GetComponentInChildren<Text>(true));
    notificationBase_.Capture(Below<Text>(RewardNotification.Get(), "NotificationText"));
    rewardTopBase_.Capture(Below<Text>(RewardNotification.Get(), "TopPanelText"));
    requestBase_.Capture(Below<Text>(RequestNotification.Get(), "RequestText"));
    requestTopBase_.Capture(Below<Text>(RequestNotification.Get(), "TopPanelText"));
    if (Button* b = yesRequestPanelButton.Get()) yesBase_.Capture(b->GetGameObject().GetComponentInChildren<Text>(true));
    if (Button* b = noRequestPanelButton.Get()) noBase_.Capture(b->GetGameObject().GetComponentInChildren<Text>(true));
}

void CanvasHandler::BindButtons() {
    if (Button* b = closeNotiPanelButton.Get()) b->onClick.AddListener([this] { NotificationPanelOff(); }, this);
    // The name is copied into a string that the listener owns, so the click does not depend on the
    // pointer passed in. AddCanvasName must come before the camera move, because it plays out the
    // old canvas while that name is still last in the path.
    auto forward = [this](Button* b, const char* name) {
        if (!b) return;
        const std::string canvas = name;
        b->onClick.AddListener([this, canvas] {
            AddCanvasName(canvas);
            FindAndSetMount(canvas);
        }, this);
    };
    forward(garageButton.Get(), kGarage);
    forward(optionsButton.Get(), kOptions);
    forward(playerInfoButton.Get(), kPlayerInfo);
    forward(careerButton.Get(), kCareer);
    GameController* gc = GameController::Instance();
    // The click listeners above work without a controller; the two answer labels need it for their
    // language and font.
    if (!gc) return;
    yesBase_.DisplayTextAndChangeFont(*gc, "RateNow", false);
    noBase_.DisplayTextAndChangeFont(*gc, "Later", false);
}

// Once the reward has been claimed, the rate button is hidden and no listeners are bound, not even
// on the request pop-up's answers. Otherwise both the pop-up's yes and the rate button arm the
// reward and open the store page.
void CanvasHandler::BindRateUs() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    if (gc->isRateUsClicked) {
        if (Button* b = rateUsButton.Get()) b->GetGameObject().SetActive(false);
        return;
    }
    ShowObject(RequestNotification.Get(), false);
    if (Button* yes = yesRequestPanelButton.Get())
        yes->onClick.AddListener([this] {
            RequestPanelOff();
            ArmRateUsReward();
            OpenStorePage();
        }, this);
    if (Button* no = noRequestPanelButton.Get()) no->onClick.AddListener([this] { RequestPanelOff(); }, this);
    if (Button* rate = rateUsButton.Get())
        rate->onClick.AddListener([this] {
            // The button can be pressed at a time when the connection is gone, so it checks for
            // itself. The pop-up's yes has no such test, as Start opens that pop-up when it has
            // found a connection.
            if (!AppServices::IsInternetReachable()) {
                NotificationPanelOn("NotInternetConnection", true);
                return;
            }
            ArmRateUsReward();
            OpenStorePage();
        }, this);
}

// Stores the payment for later instead of making it. It is armed before the store page opens,
// because OnApplicationPause pays when the game resumes and must find it set by then. Pressing
// again replaces the stored action, so rewards do not add up.
void CanvasHandler::ArmRateUsReward() { rateUsAction = [this] { SetRateUsReward(); }; }

void CanvasHandler::OpenStorePage() { AppServices::OpenUrl(storePageUrl); }

// Back from the store page: the pending rate-us reward is paid once.
void CanvasHandler::OnApplicationPause(bool paused) {
    if (paused || !rateUsAction) return;
    // The action is moved out and the field emptied before the call, because SetRateUsReward also
    // assigns to the field. Running it from the field would replace the function while it is still
    // executing.
    auto action = std::move(rateUsAction);
    rateUsAction = nullptr;
    action();
}

// The claimed flag and the coins are both set before Save, so they are stored together.
// UpdateMoneyText runs after the coins are added, since it compares the shown amount with the new
// balance.
void CanvasHandler::SetRateUsReward() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    gc->isRateUsClicked = true;
    if (Button* b = rateUsButton.Get()) b->GetGameObject().SetActive(false);
    gc->totalCoins += kRateUsReward;
    UpdateMoneyText();
    NotificationPanelOn("Coins", "RewardedDesc", kRateUsReward);
    gc->Save();
    rateUsAction = nullptr;
}

// Labels with a fixed key are looked up again in the current language. Texts whose content is set
// elsewhere, such as the counters and the pop-up lines, are given their present content back, so
// their font changes and their words do not. A missing language manager ends the method before
// anything is written.
void CanvasHandler::SetMainMenuTextLanguage() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    careerBase_.DisplayTextAndChangeFont(*gc, "Play", true);
    garageBase_.DisplayTextAndChangeFont(*gc, "Garage", true);
    descriptionBase_.DisplayTextDirectlyAndChangeFont(*gc, descriptionBase_.Get() ? descriptionBase_.Get()->GetText() : "",
                                                      true);
    coinsBase_.DisplayTextDirectlyAndChangeFont(*gc, CoinsText ? CoinsText->GetText() : "", true);
    diamondsBase_.DisplayTextDirectlyAndChangeFont(*gc, DiamondText ? DiamondText->GetText() : "", true);
    starBase_.DisplayTextDirectlyAndChangeFont(*gc, std::to_string(gc->totalWinnedStars), false);
    levelBase_.DisplayTextDirectlyAndChangeFont(*gc, std::to_string(MedalEvaluation::PlayerLevel(gc->totalWinnedStars)),
                                                false);
    nameBase_.DisplayTextDirectlyAndChangeFont(*gc, gc->UserName.value_or(""), false);
    rateUsBase_.DisplayTextDirectlyAndChangeFont(
        *gc,
        TextHelpers::ReplacePlaceholder(gc->LMan->getString("RateUs_2"),
                           std::string(TextHelpers::kHighlightOpen) + gc->culture.FormatN0(kRateUsReward) + "</color>") +
            " !",
        false);
    closeBase_.DisplayTextAndChangeFont(*gc, "Close", false);
    for (TextBaseline* b : {&warningBase_, &notificationBase_, &rewardTopBase_, &requestBase_, &requestTopBase_})
        b->DisplayTextDirectlyAndChangeFont(*gc, b->Get() ? b->Get()->GetText() : "", true);
}

// --- Money counters ---------------------------------------------------------

void CanvasHandler::UpdateMoneyText() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // Counting starts from what is on screen and not from the previous balance, so a change in the
    // middle of a run carries on without a jump. With 100 shown and a new balance of 150, the run
    // goes from 100 to 150.
    fromCoins_ = shownCoins_;
    fromDiamonds_ = shownDiamonds_;
    countStart_ = Time::GameTime();
    // A duration of zero or less jumps straight to the balance, which also keeps Update from
    // dividing by zero. A negative countStart_ means that no run is active.
    if (countUpSeconds <= 0 || (shownCoins_ == gc->totalCoins && shownDiamonds_ == gc->totalDiamond)) {
        shownCoins_ = gc->totalCoins;
        shownDiamonds_ = gc->totalDiamond;
        countStart_ = -1;
    }
    WriteCounters();
}

// The shown amounts are fractional during a run and are rounded for display alone, so no precision
// is lost between frames.
void CanvasHandler::WriteCounters() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    if (Text* t = CoinsText.Get()) t->SetText(gc->culture.FormatN0(std::round(shownCoins_)));
    if (Text* t = DiamondText.Get()) t->SetText(gc->culture.FormatN0(std::round(shownDiamonds_)));
}

// The counters run towards the balance (ease-out) and then stay still.
// A save problem of this game (an unreadable file, a folder another game
// holds) is told once, when no name entry is in the way.
void CanvasHandler::ShowSaveNoticeOnce() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->Saves().PlayerNoticePending()) return;  // the usual frame: nothing to tell
    // While the name entry is open the notice is not taken, so it stays pending and a later frame
    // can show it. The object search comes after the cheap pending test because this method runs
    // in every Update.
    if (CreateUserAccount* entry = Engine::Get().FindObjectOfType<CreateUserAccount>(); entry && entry->IsOpen()) return;
    const std::string key = gc->Saves().TakePlayerNotice();
    if (!key.empty()) NotificationPanelOn(key, true);
}

void CanvasHandler::Update() {
    ShowSaveNoticeOnce();
    if (countStart_ < 0) return;
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // Eases out over countUpSeconds. Halfway, t is 0.5 and e is 1 - 0.5 * 0.5 = 0.75, so a run
    // from 100 to 150 stands at 137.5 and shows 138. The balance is read anew here, so the run
    // still ends on the right amount if it changes on the way.
    const double t = std::clamp((Time::GameTime() - countStart_) / countUpSeconds, 0.0, 1.0);
    const double e = 1 - (1 - t) * (1 - t);
    shownCoins_ = fromCoins_ + (gc->totalCoins - fromCoins_) * e;
    shownDiamonds_ = fromDiamonds_ + (gc->totalDiamond - fromDiamonds_) * e;
    // Takes the balance itself at the end, so no rounding error from the easing remains, and then
    // marks the run as finished.
    if (t >= 1) {
        shownCoins_ = gc->totalCoins;
        shownDiamonds_ = gc->totalDiamond;
        countStart_ = -1;
    }
    WriteCounters();
}

// --- Pop-ups ------------------------------------------------------------------

void CanvasHandler::NotificationPanelOn(const std::string& rewardType, const std::string& topDescription,
                                        double rewardAmount) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    Play(rewardSource.Get());
    if (Image* backdrop = NotiBlackPanelImage.Get()) backdrop->SetEnabled(true);
    ShowObject(RewardNotification.Get(), true);
    ShowObject(WarningNotification.Get(), false);
    if (Button* b = closeNotiPanelButton.Get()) b->GetGameObject().SetActive(true);
    if (Text* t = notificationBase_.Get())
        t->SetText(gc->culture.FormatN0(rewardAmount) + "  " + gc->LMan->getString(rewardType));
    if (Text* t = rewardTopBase_.Get()) t->SetText(gc->LMan->getString(topDescription));
    if (Image* img = Below<Image>(RewardNotification.Get(), "RewardImage")) {
        if (rewardType == "Coins") img->SetSprite(SpriteLibrary::Global().Get(coinsSprite));
        else if (rewardType == "Diamond") img->SetSprite(SpriteLibrary::Global().Get(diamondSprite));
    }
    SetCanvasOn(NotiPopUpPanelAnim.Get(), true);
    if (ParticleSystem* p = rewardParticle.Get()) p->Play();
}

// Variant for a rank or number: the amount is written as an ordinal, 15 points larger than the
// text's own font size. An empty sprite name clears the picture, so one from an earlier reward
// does not linger. It plays the other particle effect and leaves the reward sound out.
void CanvasHandler::NotificationPanelOn(int amount, const std::string& rewardDesc, const std::string& topDescription,
                                        const std::string& mySprite) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    if (Image* backdrop = NotiBlackPanelImage.Get()) backdrop->SetEnabled(true);
    ShowObject(RewardNotification.Get(), true);
    ShowObject(WarningNotification.Get(), false);
    if (Button* b = closeNotiPanelButton.Get()) b->GetGameObject().SetActive(true);
    if (Text* t = notificationBase_.Get())
        t->SetText(GameController::ChangeRichTextStringSize(t->FontSize() + 15, gc->AddOrdinal(amount)) + "  " +
                   gc->LMan->getString(rewardDesc));
    if (Text* t = rewardTopBase_.Get()) t->SetText(gc->LMan->getString(topDescription));
    if (Image* img = Below<Image>(RewardNotification.Get(), "RewardImage"))
        img->SetSprite(mySprite.empty() ? nullptr : SpriteLibrary::Global().Get(mySprite));
    SetCanvasOn(NotiPopUpPanelAnim.Get(), true);
    if (ParticleSystem* p = newOpendUniverseParticle.Get()) p->Play();
}

// Warning variant of the same pop-up. With isActive false the close button is hidden, so the
// player cannot dismiss the message there and the code has to call NotificationPanelOff. The other
// two variants switch the button on again.
void CanvasHandler::NotificationPanelOn(const std::string& descriptionKeyword, bool isActive) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    if (Image* backdrop = NotiBlackPanelImage.Get()) backdrop->SetEnabled(true);
    ShowObject(RewardNotification.Get(), false);
    ShowObject(WarningNotification.Get(), true);
    if (Button* b = closeNotiPanelButton.Get()) b->GetGameObject().SetActive(isActive);
    if (Text* t = warningBase_.Get()) t->SetText(gc->LMan->getString(descriptionKeyword));
    SetCanvasOn(NotiPopUpPanelAnim.Get(), true);
}

// Closes the pop-up whichever variant opened it, which is why both contents are hidden and both
// particle effects stopped without asking which was in use.
void CanvasHandler::NotificationPanelOff() {
    PlayClosePopUpFXSource();
    if (Image* backdrop = NotiBlackPanelImage.Get()) backdrop->SetEnabled(false);
    SetCanvasOn(NotiPopUpPanelAnim.Get(), false);
    ShowObject(RewardNotification.Get(), false);
    ShowObject(WarningNotification.Get(), false);
    if (ParticleSystem* p = rewardParticle.Get()) p->Stop();
    if (ParticleSystem* p = newOpendUniverseParticle.Get()) p->Stop();
}

// The request pop-up has its own panel and animator but shares the dark backdrop with the
// notifications. The amount replaces the placeholder in the translated text and is wrapped in the
// highlight colour tags, so the translation must carry the placeholder for the number to appear.
void CanvasHandler::RequestPanelOn(float amount, const std::string& requestDesc, const std::string& topDescription) {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) return;
    if (Image* backdrop = NotiBlackPanelImage.Get()) backdrop->SetEnabled(true);
    const std::string text = TextHelpers::ReplacePlaceholder(gc->LMan->getString(requestDesc),
                                                std::string(TextHelpers::kHighlightOpen) + gc->culture.FormatN0(amount) + "</color>");
    ShowObject(RequestNotification.Get(), true);
    if (Text* t = requestBase_.Get()) t->SetText(text);
    if (Text* t = requestTopBase_.Get()) t->SetText(gc->LMan->getString(topDescription));
    SetCanvasOn(requestPopUpPanelAnim.Get(), true);
}

void CanvasHandler::RequestPanelOff() {
    PlayClosePopUpFXSource();
    if (Image* backdrop = NotiBlackPanelImage.Get()) backdrop->SetEnabled(false);
    SetCanvasOn(requestPopUpPanelAnim.Get(), false);
    ShowObject(RequestNotification.Get(), false);
}

// --- Navigation -----------------------------------------------------------------

void CanvasHandler::AddCanvasName(const std::string& canvasName) {
    PlayNextFXSource();
    PlayCurrentCanvasReverseAnim();
    auto& t = Tracker();
    if (t.empty() || t.back() != canvasName) t.push_back(canvasName);
    TriggerTopPanelAnimation();
}

// With an animator the canvases are swapped when the top bar's clip calls ChangeToNewCanvas, which
// by then reads the updated path. This is why the callers change the path without showing the
// canvas themselves.
void CanvasHandler::TriggerTopPanelAnimation() {
    if (Animator* a = mainMenuTopPanelAnim.Get()) a->SetTrigger(mainMenuTopPanelHash);
    else ChangeToNewCanvas();  // no top-bar clip to call it
}

// Chooses the camera mount, the blur strength to reach and whether the camera follows smoothly
// afterwards. The main menu leaves the blur switch alone so that the blur can fade to 0 during the
// move; MainMenuCanvasOn turns it off. An unknown name keeps the previous mount.
void CanvasHandler::FindAndSetMount(const std::string& canvasName) {
    float target = 0;
    bool follow = false;
    BlurEffect* blur = blurEffect.Get();
    auto mount = [&](const Ref<GameObject>& m, std::optional<bool> blurOn, float t, bool f) {
        currentMount = m;
        if (blur && blurOn) blur->SetEnabled(*blurOn);
        target = t;
        follow = f;
        isSmoothFollowEnab = false;
    };
    if (canvasName == kMainMenu || canvasName.empty()) mount(MainMenuMount, std::nullopt, 0, true);
    else if (canvasName == kPlayerInfo) mount(PlayerInfoMount, true, 8, false);
    else if (canvasName == kGarage) mount(GarageMenuMount, false, 0, true);
    else if (canvasName == kOptions) mount(OptionsMenuMount, true, 8, false);
    else if (canvasName == kCareer) mount(CareerMenuMount, false, 8, false);
    // A move still under way is stopped first, otherwise two routines would set the camera's
    // position in the same frame. The new one starts from wherever the camera is now.
    StopRoutine(changeMount_);
    changeMount_ = StartRoutine(ChangeMount(target, follow), "ChangeMount");
}

// Glides the camera from its present pose to the mount, with both poses read once at the start.
// Progress grows by 2 per second, so the move takes half a second, while the blur reaches its
// target after 0.3 seconds. With frames of 0.125 seconds, progress goes 0.25, 0.5, 0.75, 1 and the
// loop ends.
Routine CanvasHandler::ChangeMount(float blurTarget, bool follow) {
    GameObject* pivot = camPivot.Get();
    GameObject* mount = currentMount.Get();
    if (!pivot || !mount) co_return;
    const Vec3 startPos = pivot->GetTransform().Position();
    const Quat startRot = pivot->GetTransform().Rotation();
    const Vec3 endPos = mount->GetTransform().Position();
    const Quat endRot = mount->GetTransform().Rotation();
    BlurEffect* blur = blurEffect.Get();
    const float startBlur = blur ? static_cast<float>(blur->iterations) : 0.0f;
    float speed = 0, blurSpeed = 0;
    while (speed < 1) {
        const float dt = Time::DeltaTime();
        blurSpeed += dt / 0.3f;
        speed += 2 * dt;
        // The references are fetched again after each wait, because the objects may have been
        // destroyed between frames.
        if ((pivot = camPivot.Get()) == nullptr) co_return;
        // The last step usually overshoots 1; clamping it puts the camera exactly on the mount.
        const float s = Mathf::Clamp01(speed);
        pivot->GetTransform().SetPosition(Vector::Lerp(startPos, endPos, s));
        pivot->GetTransform().SetRotation(Rotation::Slerp(startRot, endRot, s));
        if ((blur = blurEffect.Get()) != nullptr)
            blur->iterations = static_cast<int>(Mathf::Lerp(startBlur, blurTarget, blurSpeed));
        co_await WaitFrame();
    }
    if (GameObject* r = rotationObject.Get()) {
        r->GetTransform().SetPosition(initialRotationObjectPos);
        // Turns the ships by the yaw between the camera's new pose and the main menu mount, so
        // they face this camera as they face the main menu's. With the main mount at 0 degrees and
        // the garage at 90, yaw is -90 and the object turns by +90. For the main menu itself the
        // turn is zero.
        if (follow && MainMenuMount) {
            const float yaw = Rotation::ToEuler(MainMenuMount->GetTransform().Rotation()).y -
                              Rotation::ToEuler(camPivot ? camPivot->GetTransform().Rotation() : Quat{1, 0, 0, 0}).y;
            r->GetTransform().SetRotation(initialRotationObjectRot * Rotation::Euler({0, -yaw, 0}));
        } else {
            r->GetTransform().SetRotation(initialRotationObjectRot);
        }
    }
    // Following stays off during the move, since FindAndSetMount cleared it, and is allowed again
    // once the camera has arrived.
    isSmoothFollowEnab = follow;
}

// Reads the path at the moment of the call, so the top bar's clip may call it late and still get
// the newest canvas. Empty and unknown names fall back to the main menu.
void CanvasHandler::ChangeToNewCanvas() {
    const std::string name = CurrentCanvasName();
    if (name == kPlayerInfo) PlayerInfoOn();
    else if (name == kGarage) GarageCanvasOn();
    else if (name == kOptions) OptionsCanvasOn();
    else if (name == kCareer) CareerCanvasOn();
    else MainMenuCanvasOn();
}

// Leaves one of the four side canvases on, or none for the main menu. The main menu canvas is
// switched on here but not off, so it stays enabled beneath the others; the fader image also lives
// on it.
void CanvasHandler::ShowCanvases(Canvas* shown) {
    for (Canvas* c : {PlayerInfoCanvas.Get(), GarageCanvas.Get(), OptionsCanvas.Get(), CareerCanvas.Get()})
        if (c) c->SetEnabled(c == shown);
    if (Canvas* m = MainMenuCanvas.Get(); m && shown == m) m->SetEnabled(true);
}

// Hides the parent of each text, so whatever else sits in that counter goes with the number.
void CanvasHandler::SetMoneyAndStarsShown(bool shown) {
    if (CoinsText) CoinsText->GetTransform().Parent()->GetGameObject().SetActive(shown);
    if (DiamondText) DiamondText->GetTransform().Parent()->GetGameObject().SetActive(shown);
    if (TotalStar) TotalStar->GetTransform().Parent()->GetGameObject().SetActive(shown);
}

// One column of the canvas table: what the top bar shows with a canvas
// (an unset value leaves that element as it is).
void CanvasHandler::ShowTopBar(const char* titleKey, bool mainMenu, bool garage, std::optional<bool> video,
                               bool black, std::optional<bool> money) {
    // A null key leaves the title as it is. The main menu blanks the title itself before calling,
    // and the career canvas does not set one here.
    if (GameController* gc = GameController::Instance(); gc && titleKey)
        descriptionBase_.DisplayTextAndChangeFont(*gc, titleKey, true);
    ShowObject(OptionsAndPlayerInfo.Get(), mainMenu);
    ShowObject(BackAndMenuDescription.Get(), !mainMenu);
    if (garageButton) garageButton->GetGameObject().SetActive(garage);
    if (video) ShowObject(CoinsRewardedVideoButton.Get(), *video);
    ShowObject(blackPanel.Get(), black);
    // Options hides the money and the main menu shows it again; the remaining canvases leave it
    // alone. That works because the garage button is hidden in Options, so the player leaves it by
    // way of Back.
    if (money) SetMoneyAndStarsShown(*money);
}

void CanvasHandler::MainMenuCanvasOn() {
    if (Text* t = descriptionBase_.Get()) t->SetText("");
    ShowTopBar(nullptr, true, true, false, false, true);
    // This panel's flag runs the other way round from those of the garage, options and player
    // info: it is cleared on arrival and set on leaving.
    SetCanvasOn(mainMenuPanelAnim.Get(), false);
    ShowCanvases(MainMenuCanvas.Get());
    auto& t = Tracker();
    // Restarts the path with the main menu as its single entry, so names left over from an unknown
    // or empty path cannot pile up below it.
    t.clear();
    t.push_back(kMainMenu);
    if (BlurEffect* b = blurEffect.Get()) b->SetEnabled(false);
}

void CanvasHandler::PlayerInfoOn() {
    ShowTopBar("Profil", false, true, false, false, std::nullopt);
    SetCanvasOn(playerInfoCanvasPanelAnim.Get(), true);
    SetCanvasOn(playerInfoCanvasInfoAndMedalsPanelsAnim.Get(), true);
    ShowCanvases(PlayerInfoCanvas.Get());
    SetBackListener();
}

void CanvasHandler::GarageCanvasOn() {
    ShowTopBar("Garage", false, false, true, false, std::nullopt);
    SetCanvasOn(garageCanvasShipFeaturePanelAnim.Get(), true);
    SetCanvasOn(garageCanvasPanelAnim.Get(), true);
    ShowCanvases(GarageCanvas.Get());
    // The garage prepares its first view after its canvas is enabled. The lookup may give null
    // when the ship list or its component is absent, and the canvas then opens without it.
    if (SpaceShipGarage* g = Garage()) g->SetFirstCanvasView();
    SetBackListener();
}

void CanvasHandler::OptionsCanvasOn() {
    ShowTopBar("Options", false, false, std::nullopt, true, false);
    SetCanvasOn(optionsCanvasPanelAnim.Get(), true);
    ShowCanvases(OptionsCanvas.Get());
    SetBackListener();
}

void CanvasHandler::CareerCanvasOn() {
    ShowTopBar(nullptr, false, true, false, false, std::nullopt);
    // The last animator in the list is left out. Writing the test as i + 1 < size keeps an empty
    // list from wrapping round, which size - 1 would do with an unsigned type.
    for (std::size_t i = 0; i + 1 < careerCanvasAnims.size(); ++i) SetCanvasOn(careerCanvasAnims[i].Get(), false);
    ShowCanvases(CareerCanvas.Get());
    if (LevelManager* lm = levelManager.Get()) lm->SetCareerCanvasAnimCurrentState();
}

// Back: one step towards the main menu, as a listener that removes itself.
void CanvasHandler::SetBackListener() {
    Button* b = backButton.Get();
    if (!b) return;
    // Clears what an earlier canvas left on the button, so one press cannot take two steps back.
    b->onClick.RemoveAllListeners();
    // The listener needs its own id, which is known after AddListener returns. The shared holder
    // is copied into the listener first and filled afterwards, and both see the same value.
    auto id = std::make_shared<ListenerId>(0);
    *id = b->onClick.AddListener([this, id] {
        PlayBackFXSource();
        // Must come before the pop, since it reads the name of the canvas being left. The camera
        // target after the pop is then taken from the name that has become last.
        PlayCurrentCanvasReverseAnim();
        auto& t = Tracker();
        if (!t.empty()) t.pop_back();
        FindAndSetMount(CurrentCanvasName());
        // Removing the listener keeps a second press from dropping another name while the swap is
        // still running. The canvas that opens next binds its own.
        if (Button* back = backButton.Get()) back->onClick.RemoveListener(*id);
    }, this);
}

// The career canvas's own back step, in the same order as the listener above: play out, pop, move
// the camera. It holds no listener id, so it clears the whole button.
void CanvasHandler::CareerCanvasBack() {
    PlayBackFXSource();
    PlayCurrentCanvasReverseAnim();
    auto& t = Tracker();
    if (!t.empty()) t.pop_back();
    FindAndSetMount(CurrentCanvasName());
    if (Button* b = backButton.Get()) b->onClick.RemoveAllListeners();
}

// Plays out the canvas whose name is last in the path, so callers run it before they change the
// path. Leaving the garage also runs the garage's own leaving step, and leaving the career lowers
// the next button.
void CanvasHandler::PlayCurrentCanvasReverseAnim() {
    TriggerTopPanelAnimation();
    const std::string name = CurrentCanvasName();
    if (name == kMainMenu) {
        SetCanvasOn(mainMenuPanelAnim.Get(), true);
    } else if (name == kPlayerInfo) {
        SetCanvasOn(playerInfoCanvasPanelAnim.Get(), false);
        SetCanvasOn(playerInfoCanvasInfoAndMedalsPanelsAnim.Get(), false);
    } else if (name == kGarage) {
        SetCanvasOn(garageCanvasShipFeaturePanelAnim.Get(), false);
        SetCanvasOn(garageCanvasPanelAnim.Get(), false);
        if (SpaceShipGarage* g = Garage()) g->SetGarageBackButton();
    } else if (name == kOptions) {
        SetCanvasOn(optionsCanvasPanelAnim.Get(), false);
    } else if (name == kCareer) {
        for (std::size_t i = 0; i + 1 < careerCanvasAnims.size(); ++i) SetCanvasOn(careerCanvasAnims[i].Get(), false);
        if (Animator* a = nextButtonAnim.Get()) a->SetBool("IsButtonUp", false);
    }
}

// --- Sounds ---------------------------------------------------------------------

void CanvasHandler::Play(AudioSource* source) {
    if (source) source->Play();
}
void CanvasHandler::PlayNextFXSource() { Play(nextSource.Get()); }
void CanvasHandler::PlayBackFXSource() { Play(backSource.Get()); }
void CanvasHandler::PlayGoToRaceFXSource() { Play(goToRaceSource.Get()); }
void CanvasHandler::PlayClosePopUpFXSource() { Play(ClosePopUpSource.Get()); }

// --- Timed routines ---------------------------------------------------------------

Routine CanvasHandler::FadeOut() {
    if (Image* f = Fader.Get()) f->SetColor({0, 0, 0, 1});
    co_await WaitSeconds(0.3);
    float progress = 0;
    while (progress <= 1) {
        progress += 2 * Time::DeltaTime();
        if (Image* f = Fader.Get()) f->SetColor({0, 0, 0, 1 - Mathf::Clamp01(progress)});
        co_await WaitFrame();
    }
}

// Shows at most one interstitial per run, after a chain of conditions met one after another. If
// the ad system is not ready yet, this run just starts it and ends, so an ad has to wait for a
// later menu start.
Routine CanvasHandler::WaitAndShowInterstital() {
    AdManager* ads = AdManager::Instance();
    GameController* gc = GameController::Instance();
    if (!ads || !gc) co_return;
    if (!ads->IsAdsSystemInitialized()) {
        ads->InitializeAdsSystem();
        co_return;
    }
    // Rounds halves to even before comparing: 299.4 becomes 299 and stops here, while 299.5
    // becomes 300 and goes on.
    if (Mathf::RoundHalfEven(gc->totalPlayTime) < 300) co_return;
    // Counts from this menu's Start and not from the game's, so each arrival in the menu has its
    // own 20 seconds without an ad.
    co_await WaitUntil([this] { return Time::GameTime() - sceneStartTime > 20; });
    co_await WaitUntil([] {
        AdManager* a = AdManager::Instance();
        return a && a->isInstertitialReady();
    });
    // Waits until the career canvas is open, its level manager reports the wanted animation state
    // and the menu is the active scene, so the ad does not cover another canvas. The pointers are
    // fetched inside the test because they may change while it waits.
    co_await WaitUntil([this] {
        Canvas* career = CareerCanvas.Get();
        LevelManager* lm = levelManager.Get();
        return career && career->Enabled() && lm && lm->CurrentCanvasAnimState() &&
               Engine::Get().Scenes().ActiveSceneName() == "Menu";
    });
    co_await WaitUntil([] { return !QuitDialogState::quitButtonClicked; });
    // Fetched again and not reused from the top, as the waits may have lasted long enough for the
    // manager to go away.
    if (AdManager* a = AdManager::Instance()) a->ShowInterstitial();
}

void CanvasHandler::StopInterstitialRoutine() { StopRoutine(interstitial_); }

// Finds the garage through the ship list at each call and keeps no reference. Null means that the
// rotation object, the list or the component is absent, and the callers test for it.
SpaceShipGarage* CanvasHandler::Garage() const {
    GameObject* list = rotationObject.Get();
    Transform* ships = list ? list->GetTransform().Find("SpaceShipList") : nullptr;
    return ships ? ships->GetGameObject().GetComponent<SpaceShipGarage>() : nullptr;
}

// The selected ship's display shows (the garage keeps it so later).
void CanvasHandler::ShowSelectedShip() {
    GameObject* list = rotationObject.Get();
    Transform* ships = list ? list->GetTransform().Find("SpaceShipList") : nullptr;
    GameController* gc = GameController::Instance();
    // An empty list has to stop here, because the clamp below would get an upper bound of -1,
    // under its lower bound of 0, which std::clamp does not allow.
    if (!ships || !gc || ships->ChildCount() == 0) return;
    // Keeps a stored id that does not fit the list within it, so one ship is shown in any case.
    // With five ships, an id of 7 shows index 4 and an id of -1 shows index 0.
    const int selected = std::clamp(gc->selectedShipID, 0, ships->ChildCount() - 1);
    for (int i = 0; i < ships->ChildCount(); ++i) ships->GetChild(i)->GetGameObject().SetActive(i == selected);
}

}  // namespace nova
