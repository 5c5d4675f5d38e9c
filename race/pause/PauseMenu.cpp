/*
 * Freezes a running race behind a menu, thaws it again, or takes the player out of it to another
 * scene. Start binds the objects and buttons; after that PauseOn slides the menu in and PauseOff
 * slides it out, with the clock restarted only at the end of that slide. Restart and quit pass
 * through the question in SetPopUpOn to ChangeScene, which hands over to the race mode's
 * RaceEndFlow when there is one. The flags open_, closing_ and leaving_ decide which calls are
 * accepted, so a new entry point has to test them first.
 */
#include "race/pause/PauseMenu.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "engine/ui/widgets/Toggle.h"
#include "race/director/HelperScript.h"
#include "race/hud/HudPaths.h"
#include "race/modes/AbstractRaceType.h"
#include "state/GameController.h"
#include "state/QuitDialogState.h"
#include "state/audio/SoundController.h"

#include <algorithm>

namespace nova {

namespace {

// A missing button gives a null label, which Write later skips.
Text* FirstText(Button* b) { return b ? b->GetGameObject().GetComponentInChildren<Text>(true) : nullptr; }

// Without a controller or language manager the key itself is returned, so a label reads "Resume"
// instead of staying blank.
std::string Localized(const std::string& key) {
    GameController* gc = GameController::Instance();
    return gc && gc->LMan ? gc->LMan->getString(key) : key;
}

// Upper-casing goes through the controller's culture because the rule differs between languages;
// without a controller the text keeps its case.
std::string Upper(const std::string& text) {
    GameController* gc = GameController::Instance();
    return gc ? gc->culture.ToUpper(text) : text;
}

// A text shown as given, in the language's font.
void Write(Text* t, const std::string& value) {
    if (!t) return;
    if (GameController* gc = GameController::Instance()) gc->DisplayTextDirectlyAndChangeFont(t, value, true);
    else t->SetText(value);
}

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}

}  // namespace

// Finds the parts by their path or tag in the scene, so renaming or moving an object there needs
// the same change here. It has to run before the rest of Start, which works on these references.
void PauseMenu::Bind() {
    HudPaths hud("pause menu");
    menuParent = hud.Object("PauseCanvas/MenuParent");
    menuParentRect = hud.Get<RectTransform>("PauseCanvas/MenuParent", "rect transform");
    fader = hud.Object("PauseCanvas/Fader");
    pauseButton = hud.Get<Button>("PauseCanvas/PauseButton", "button");
    pauseButtonImage = hud.Get<Image>("PauseCanvas/PauseButton", "image");
    TrackNameText = hud.Get<Text>("PauseCanvas/MenuParent/TrackNameText", "text");
    RaceTypeText = hud.Get<Text>("PauseCanvas/MenuParent/RaceTypeText", "text");
    resumeButton = hud.Get<Button>("PauseCanvas/MenuParent/MenuButtons/ResumeButton", "button");
    optionsButton = hud.Get<Button>("PauseCanvas/MenuParent/MenuButtons/OptionsButton", "button");
    restartButton = hud.Get<Button>("PauseCanvas/MenuParent/MenuButtons/RestartButton", "button");
    quitRaceButton = hud.Get<Button>("PauseCanvas/MenuParent/MenuButtons/QuitRaceButton", "button");
    ResumeText = FirstText(resumeButton.Get());
    OptionsText = FirstText(optionsButton.Get());
    RestartText = FirstText(restartButton.Get());
    optionsPanel = hud.Object("PauseCanvas/OptionsPanel");
    optionsBackButton = hud.Get<Button>("PauseCanvas/OptionsPanel/Card/TitleBar/BackButton", "button");
    optionsTitle = hud.Get<Text>("PauseCanvas/OptionsPanel/Card/TitleBar/Title", "text");
    QuitRaceText = FirstText(quitRaceButton.Get());
    // Emptied first so that a second Bind would not double the entries. Entry i of both lists
    // belongs to Mission_(i + 1); a missing object still takes its place as null, which keeps
    // toggle and text paired for CheckMissions.
    missionToggles.clear();
    missionText.clear();
    for (int i = 1; i <= 3; ++i) {
        const std::string path = "PauseCanvas/MenuParent/Missions/Mission_" + std::to_string(i);
        Toggle* t = hud.Get<Toggle>(path, "toggle");
        // The checkmark image becomes the toggle's graphic only where the scene has not set one
        // already.
        if (GameObject* mark = HudPaths::Find(path + "/Checkmark"); t && mark && !t->graphic)
            t->graphic = mark->GetComponent<Image>();
        missionToggles.push_back(t);
        missionText.push_back(hud.Get<Text>(path + "/Text", "text"));
    }
    const std::string popUp = "PauseCanvas/ChangeScenePopUpNotification";
    ChangeScenePopUpNotification = hud.Object(popUp);
    yesButton = hud.Get<Button>(popUp + "/NotificationPanel/YesButton", "button");
    noButton = hud.Get<Button>(popUp + "/NotificationPanel/NoButton", "button");
    yesText = FirstText(yesButton.Get());
    noText = FirstText(noButton.Get());
    notificationText = hud.Get<Text>(popUp + "/NotificationPanel/NotificationText", "text");
    popUpDescription = hud.Get<Text>(popUp + "/NotificationPanel/PopUpTopPanel/PopUpDescription", "text");
    HUDCanvas = hud.Get<Canvas>("HUDCanvas", "canvas");
    // The camera canvas, the control canvas and the minimap camera may be absent, so their users
    // test for null.
    if (GameObject* cameras = HudPaths::Find("CameraCanvas")) cameraCanvas = cameras->GetComponent<Canvas>();
    if (GameObject* controls = GameObject::FindWithTag("GameControlType"))
        gameControlCanvas = controls->GetComponentInChildren<Canvas>(true);
    if (GameObject* mm = GameObject::FindWithTag("MinimapCamera")) miniMapCam = mm->GetComponentInChildren<Camera>(true);
}

void PauseMenu::Start() {
    Bind();
    GameController* gc = GameController::Instance();
    Write(ResumeText.Get(), Upper(Localized("Resume")));
    Write(OptionsText.Get(), Localized("Options"));
    Write(optionsTitle.Get(), Upper(Localized("Options")));
    Write(RestartText.Get(), Upper(Localized("Restart")));
    Write(QuitRaceText.Get(), Upper(Localized("QuitRace")));
    // These four get only their font here. SetPopUpOn writes their words on each opening, because
    // the question differs between restart and quit.
    if (gc)
        for (Text* t : {yesText.Get(), noText.Get(), notificationText.Get(), popUpDescription.Get()})
            if (t) gc->ChangeFontProperties(t, true);
    // The resting position must be read before the first slide moves the menu: the slide in starts
    // from it and the slide out ends on it.
    if (RectTransform* r = menuParentRect.Get()) meneParentRectInitialAncPos = r->AnchoredPosition();

    if (Button* b = pauseButton.Get()) b->onClick.AddListener([this] { PauseOn(); }, this);
    if (Button* b = resumeButton.Get()) b->onClick.AddListener([this] { PauseOff(); }, this);
    if (Button* b = optionsButton.Get()) b->onClick.AddListener([this] { OptionsOn(); }, this);
    if (Button* b = optionsBackButton.Get()) b->onClick.AddListener([this] { OptionsOff(); }, this);
    // The scene name is asked for at the press, so Restart names whichever scene is active then.
    if (Button* b = restartButton.Get())
        b->onClick.AddListener(
            [this] { SetPopUpOn(Engine::Get().Scenes().ActiveSceneName(), "Restart", "RestartRaceNotification"); },
            this);
    if (Button* b = quitRaceButton.Get())
        b->onClick.AddListener([this] { SetPopUpOn("Menu", "QuitRace", "QuitRaceNotification"); }, this);

    // The mission rows stay hidden until CheckMissions turns on as many as the level has; with two
    // missions the third row never appears.
    for (const Ref<Toggle>& t : missionToggles)
        if (Toggle* toggle = t.Get()) {
            toggle->SetIsOnWithoutNotify(false);
            toggle->GetGameObject().SetActive(false);
        }
    HelperScript* h = HelperScript::Instance();
    // The track name is shown as stored, while the race type is a key that is translated first.
    if (const Levels* level = h ? h->CurrentLevel() : nullptr) {
        Write(TrackNameText.Get(), level->trackName);
        Write(RaceTypeText.Get(), Localized(level->raceType));
    }
    Show(menuParent, false);
    Show(fader, false);
    Show(ChangeScenePopUpNotification, false);
    Show(optionsPanel, false);
}

bool PauseMenu::OptionsShown() const {
    const GameObject* o = optionsPanel.Get();
    return o && o->ActiveSelf();
}

void PauseMenu::OptionsOn() {
    // The panel is tested before the menu is hidden; without it the player would be left with
    // neither on screen.
    if (!open_ || closing_ || leaving_ || !optionsPanel) return;
    PlayNextFXSource();
    Show(menuParent, false);
    Show(optionsPanel, true);
}

void PauseMenu::OptionsOff() {
    // Does nothing unless the panel is showing, so a stray call cannot bring the menu up over a
    // running race.
    if (!OptionsShown() || leaving_) return;
    PlayBackFXSource();
    Show(optionsPanel, false);
    Show(menuParent, true);
}

void PauseMenu::ApplyDrawDistance() {
    if (HelperScript* h = HelperScript::Instance()) h->SetCamDrawDistanceSettings();
}

void PauseMenu::PlayGoToRaceSound() {
    if (HelperScript* h = HelperScript::Instance(); h && h->goToRaceSource) h->goToRaceSource->Play();
}

// Goes straight to ChangeScene, without the confirmation that the menu's own Restart button asks
// for.
void PauseMenu::RestartRace() { ChangeScene(Engine::Get().Scenes().ActiveSceneName()); }

void PauseMenu::OnDestroy() {
    // A scene left while paused must not leave the next one frozen or silent.
    if (open_ || closing_) {
        Time::SetTimeScale(1);
        AudioListener::SetPause(false);
    }
}

// Returns the share of a slide covered this frame. With slideSeconds 0.2, a frame of 0.05 s gives
// 0.25, so four frames; a frame of 1/120 s is raised to 1/60 s and gives about 0.083, so twelve
// frames. A duration of zero or less returns 1 and finishes the slide in one step, which also
// avoids dividing by zero.
float PauseMenu::SlideStep() const {
    const float dt = std::max(Time::UnscaledDeltaTime(), minimumSlideStep);
    return slideSeconds > 0 ? dt / slideSeconds : 1.0f;
}

void PauseMenu::SetBlur(bool on) {
    HelperScript* h = HelperScript::Instance();
    Camera* cam = h ? h->MainCamera() : nullptr;
    if (BlurEffect* blur = cam ? cam->GetGameObject().GetComponent<BlurEffect>() : nullptr) blur->SetEnabled(on);
}

void PauseMenu::SetMinimap(bool on) {
    // Looked up again while still unset, since the camera may not have been there when Bind ran.
    if (!miniMapCam)
        if (GameObject* mm = GameObject::FindWithTag("MinimapCamera"))
            miniMapCam = mm->GetComponentInChildren<Camera>(true);
    if (Camera* cam = miniMapCam.Get()) cam->SetEnabled(on);
}

// Gathers everything that can refuse before anything changes, so a false return leaves sound,
// canvases and flags as they were. Calling it at any moment is therefore harmless, which the focus
// and back key handlers rely on.
bool PauseMenu::PauseOn() {
    HelperScript* h = HelperScript::Instance();
    if (!h || open_ || closing_ || leaving_ || !h->raceState.Running()) return false;
    // The race state has the last word; open_ is set only after it agreed, so the two do not drift
    // apart.
    if (!h->raceState.Pause()) return false;
    open_ = true;
    if (Canvas* c = gameControlCanvas.Get()) c->SetEnabled(false);
    if (SoundController* s = SoundController::Instance()) s->TransitionTo("PreRaceSnapShot", 0);
    currentFrameTime = Time::UnscaledDeltaTime();
    PlayNextFXSource();
    // Progress is read again on each opening, before the menu becomes visible, so old numbers are
    // not shown.
    CheckMissions();
    if (Image* i = pauseButtonImage.Get()) i->SetEnabled(false);
    if (Button* b = pauseButton.Get()) b->SetInteractable(false);
    if (Button* b = resumeButton.Get()) b->SetInteractable(true);
    Show(menuParent, true);
    Show(fader, true);
    SetBlur(true);
    SetMinimap(false);
    // PauseOff turns these same two canvases and the control canvas back on; a canvas added here
    // needs its counterpart there.
    for (Canvas* c : {HUDCanvas.Get(), cameraCanvas.Get()})
        if (c) c->SetEnabled(false);
    StopRoutines("SetPauseOffAnim");
    StartRoutine(SetPauseOnAnim(), "SetPauseOnAnim");
    return true;
}

Routine PauseMenu::SetPauseOnAnim() {
    // Stops the game clock, which is why the slides step on unscaled time and WaitFrame and not on
    // WaitSeconds.
    Time::SetTimeScale(0);
    RectTransform* rect = menuParentRect.Get();
    const Vec2 from = meneParentRectInitialAncPos;
    for (float t = 0; t < 1;) {
        t = std::min(1.0f, t + SlideStep());
        // The reference is resolved again after each wait, because the object may have gone in the
        // meantime.
        if ((rect = menuParentRect.Get())) rect->SetAnchoredPosition(glm::mix(from, Vec2(0, 0), t));
        co_await WaitFrame();
    }
    // The listener is paused only once the slide is over, which leaves the click started in
    // PauseOn time to be heard.
    if (open_) AudioListener::SetPause(true);
}

// Starts the closing and returns at once; the race stands still until SetPauseOffAnim has ended.
void PauseMenu::PauseOff() {
    if (!open_ || closing_ || leaving_) return;
    // From here to the end of the slide closing_ turns away a second Resume, the options and the
    // pop-up, while open_ still blocks a new PauseOn.
    closing_ = true;
    if (Button* b = resumeButton.Get()) b->SetInteractable(false);
    // The two slides move the same rectangle, so an unfinished slide in must stop first. It would
    // otherwise also pause the listener again after it is released below.
    StopRoutines("SetPauseOnAnim");
    if (Canvas* c = gameControlCanvas.Get()) c->SetEnabled(true);
    SetBlur(false);
    for (Canvas* c : {HUDCanvas.Get(), cameraCanvas.Get()})
        if (c) c->SetEnabled(true);
    AudioListener::SetPause(false);
    PlayNextFXSource();
    if (SoundController* s = SoundController::Instance()) s->TransitionTo("RaceSnapShot", 0.3f);
    StartRoutine(SetPauseOffAnim(), "SetPauseOffAnim");
}

// Slides the menu away, then gives the race back. With the defaults at 60 frames a second, the
// slide takes about 0.2 s and the wait 0.5 s, so the race runs again about 0.7 real seconds after
// Resume.
Routine PauseMenu::SetPauseOffAnim() {
    RectTransform* rect = menuParentRect.Get();
    // Starts from where the menu is now, so a Resume pressed halfway through the slide in causes
    // no jump.
    const Vec2 from = rect ? rect->AnchoredPosition() : Vec2(0, 0);
    for (float t = 0; t < 1;) {
        t = std::min(1.0f, t + SlideStep());
        if ((rect = menuParentRect.Get())) rect->SetAnchoredPosition(glm::mix(from, meneParentRectInitialAncPos, t));
        co_await WaitFrame();
    }
    // Has to be a real-time wait: the game clock is still at zero here.
    co_await WaitRealSeconds(0.5);
    SetMinimap(true);
    if (Image* i = pauseButtonImage.Get()) i->SetEnabled(true);
    if (Button* b = pauseButton.Get()) b->SetInteractable(true);
    Show(menuParent, false);
    Show(fader, false);
    // If the quit dialog came up during the slide, the race stays frozen until it is dismissed.
    co_await WaitWhile([] { return QuitDialogState::quitButtonClicked; });
    // The clock runs and the flags are cleared before the race state resumes, so whatever reacts
    // to the resume finds the menu closed.
    Time::SetTimeScale(1);
    open_ = false;
    closing_ = false;
    if (HelperScript* h = HelperScript::Instance()) h->raceState.Resume();
}

// For title "Jumps", requirement 5 and progress 3 the line reads "Jumps :  3 / 5", with the 3 in
// white and the 5 in orange. Once completed it is "Jumps :  5", and progress is not used.
std::string PauseMenu::MissionLine(const std::string& title, const PauseMission& mission, int progress) {
    const std::string requirement = std::to_string(mission.missionRequirement);
    if (mission.missionIsCompleted) return title + " :  <color=#FF8400FF>" + requirement + "</color>";
    return title + " :  <color=#FFFFFFFF>" + std::to_string(progress) + " / </color><color=#FF8400FF>" + requirement +
           "</color>";
}

void PauseMenu::CheckMissions() {
    HelperScript* h = HelperScript::Instance();
    if (!h) return;
    std::vector<PauseMission> missions;
    h->CheckPauseMenuLevelMissions(missions);
    // Stops at the shorter list, so missions beyond the three rows are left out.
    for (std::size_t i = 0; i < missions.size() && i < missionToggles.size(); ++i) {
        const PauseMission& m = missions[i];
        if (Toggle* t = missionToggles[i].Get()) {
            t->GetGameObject().SetActive(true);
            // Set without notifying, because this displays a state and is not a press by the
            // player.
            t->SetIsOnWithoutNotify(m.missionIsCompleted);
        }
        Text* text = i < missionText.size() ? missionText[i].Get() : nullptr;
        if (!text) continue;
        Write(text, MissionLine(Localized(m.missionName), m, h->GetMissionParam(m.missionName)));
    }
}

// Asks before leaving for sceneName. The description and notification are language keys, and the
// answer buttons are wired anew each time because the target scene changes.
void PauseMenu::SetPopUpOn(const std::string& sceneName, const std::string& description,
                           const std::string& notification) {
    if (!open_ || closing_ || leaving_) return;
    PlayNextFXSource();
    Write(yesText.Get(), Localized("YES"));
    Write(noText.Get(), Localized("NO"));
    Write(notificationText.Get(), Localized(notification));
    Write(popUpDescription.Get(), Upper(Localized(description)) + " ?");
    Show(ChangeScenePopUpNotification, true);
    // Opens the question for one answer. The first handler to run sets this back to true, and a
    // later press of either button then returns at once.
    popUpAnswered_ = false;
    Button* yes = yesButton.Get();
    Button* no = noButton.Get();
    auto clear = [this] {
        popUpAnswered_ = true;
        if (Button* b = yesButton.Get()) b->onClick.RemoveAllListeners();
        if (Button* b = noButton.Get()) b->onClick.RemoveAllListeners();
    };
    if (no) {
        // Drops the handlers of an earlier question; otherwise a Yes could still carry the
        // previous scene name.
        no->onClick.RemoveAllListeners();
        no->onClick.AddListener(
            [this, clear] {
                if (popUpAnswered_) return;
                clear();
                PlayNextFXSource();
                Show(ChangeScenePopUpNotification, false);
            },
            this);
    }
    if (yes) {
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener(
            [this, clear, sceneName] {
                if (popUpAnswered_) return;
                clear();
                PlayGoToRaceSound();
                ChangeScene(sceneName);
            },
            this);
    }
}

void PauseMenu::ChangeScene(const std::string& sceneName) {
    if (leaving_) return;
    // Set before anything else and not cleared again: from now on pausing, resuming, the options
    // and the pop-up are all refused.
    leaving_ = true;
    HelperScript* h = HelperScript::Instance();
    AbstractRaceType* mode = Engine::Get().FindObjectOfType<AbstractRaceType>();
    // The race stops here: nothing finishes and nothing is paid while the scene changes.
    if (h) h->raceState.Leaving();
    PlayNextFXSource();
    Show(menuParent, false);
    Show(optionsPanel, false);
    Show(ChangeScenePopUpNotification, false);
    StartRoutine(FadeIn(), "FadeIn");
    // Undoes the pause before handing over. RaceEndFlow counts its delays with WaitSeconds, which
    // needs a running game clock.
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    SetBlur(false);
    if (h) {
        // The play time is copied before the status update, and both come before the save, so the
        // saved data includes this unfinished race.
        if (mode) h->playtime = mode->timer;
        h->UpdatePlayerStatus();
    }
    if (GameController* gc = GameController::Instance()) gc->Save();
    if (mode && mode->HUDPanel) mode->HUDPanel->SetActive(false);
    // The loading panel lies under HUDCanvas, which PauseOn switched off, so the canvas must be on
    // again; the race's own HUD panel was hidden just above.
    if (Canvas* c = HUDCanvas.Get()) c->SetEnabled(true);
    // With an end flow the scene loads behind its loading screen after 0.1 s; without one it is
    // loaded directly.
    if (RaceEndFlow* flow = mode ? mode->endFlow.Get() : nullptr) {
        if (GameObject* panel = flow->goToRacePanel.Get()) panel->SetActive(true);
        flow->LeaveFor(sceneName, 0.1f);
    } else {
        Engine::Get().Scenes().LoadScene(sceneName);
    }
}

// Darkens the fader to full black in about a tenth of a second, on unscaled time with the same
// minimum step as the slides. At 60 frames a second that is roughly six steps of 0.167.
Routine PauseMenu::FadeIn() {
    GameObject* f = fader.Get();
    Image* image = f ? f->GetComponent<Image>() : nullptr;
    if (f) f->SetActive(true);
    for (float t = 0; t < 1;) {
        t = std::min(1.0f, t + std::max(Time::UnscaledDeltaTime(), minimumSlideStep) / 0.1f);
        if (image) image->SetColor(Color(0, 0, 0, t));
        co_await WaitFrame();
    }
    // Looked up again because the fader may be gone after the waits.
    if ((f = fader.Get())) f->SetActive(false);
}

void PauseMenu::PlayNextFXSource() {
    if (HelperScript* h = HelperScript::Instance(); h && h->nextSource) h->nextSource->Play();
}

void PauseMenu::PlayBackFXSource() {
    if (HelperScript* h = HelperScript::Instance(); h && h->backSource) h->backSource->Play();
}

// After every Update, so the quit dialog (which takes the back key while the
// race is paused) never sees the menu open in the frame the key opened it.
void PauseMenu::LateUpdate() {
    InputSystem* input = InputSystem::Current();
    // With the menu open the key is left alone, so one press cannot be taken both here and by the
    // quit dialog.
    if (input && input->BackKeyPressed() && !open_) PauseOn();
}

// One switch away from the game may report both lost focus and a pause; the second call finds
// open_ set and does nothing.
void PauseMenu::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) PauseOn();
}

void PauseMenu::OnApplicationPause(bool paused) {
    if (paused) PauseOn();
}

}  // namespace nova
