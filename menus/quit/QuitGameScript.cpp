/*
 * Shows a yes/no quit dialog on the back key, holds the game still behind it and lets it go on
 * after a No. The first instance registers itself in Awake and survives scene loads; later ones
 * remove themselves. OpenDialog picks the texts and what to freeze from the active scene and the
 * race state, then SetNoBehaviour stores the matching way to close. The No button and
 * checkSceneAction both lead to RunNo, so either one closes the dialog the same way.
 * quitButtonClicked is set while an answer is pending and cleared as closing begins.
 */
#include "menus/quit/QuitGameScript.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppServices.h"
#include "engine/services/AdService.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"
#include "state/GameController.h"

namespace nova {
namespace {

// The one registered dialog. Read it through Instance(), which also rules out an object that is
// being destroyed.
Ref<QuitGameScript> gInstance;

struct FixedTexts {
    const char* question;
    const char* title;
    const char* yes;
    const char* no;
};
// The start-up scene may run before the localization table exists, so its
// dialog speaks the device's language.
constexpr FixedTexts kTurkish{"Oyundan  gerçekten  çıkmak  istediğine  emin  misin ?", "OYUNDAN  AYRIL ?", "EVET",
                              "HAYIR"};
constexpr FixedTexts kEnglish{"Do  you  really  want  to  quit  the  game ?", "QUIT  GAME ?", "YES", "NO"};
constexpr FixedTexts kChinese{"您真的想退出比赛吗？", "退出游戏？", "是", "否"};
// Only the Chinese texts are given a font of their own; Turkish and English use the label's
// captured look.
constexpr const char* kChineseFont = "wqy-zenhei";
constexpr int kChineseSizeIncrement = 7;

// A missing object gives null, which is captured like any other result and then reported by the
// check at the end of FindFields.
Text* FirstText(Transform* t) {
    return t ? t->GetGameObject().GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace

// An instance being torn down counts as absent, so a new dialog can register in its place.
QuitGameScript* QuitGameScript::Instance() {
    QuitGameScript* q = gInstance.Get();
    return q && !q->IsDestroying() ? q : nullptr;
}

void QuitGameScript::Awake() {
    if (QuitGameScript* registered = Instance(); registered && registered != this) {
        // The flag makes Update and OnDestroy do nothing for this copy, so it neither opens a
        // dialog nor clears state that belongs to the registered one. The whole hierarchy is
        // removed, from the root down.
        duplicate_ = true;
        Engine::Get().Destroy(&GetGameObject().GetTransform().Root().GetGameObject());
        return;
    }
    gInstance = this;
    FindFields();
    // The panel is hidden only after FindFields has located it, and its active state is what
    // IsOpen reports from then on.
    if (GameObject* panel = QuitGameBlackPanel.Get()) panel->SetActive(false);
    if (Button* yes = QuitGameYesButton.Get()) yes->onClick.AddListener([] { AppServices::RequestQuit(); }, this);
    Engine::Get().DontDestroyOnLoad(&GetGameObject());
}

void QuitGameScript::OnDestroy() {
    if (duplicate_) return;
    if (gInstance.Get() == this) gInstance.Reset();
    if (IsOpen()) {
        // Nothing may keep waiting for a dialog that is gone.
        quitButtonClicked = false;
        checkSceneAction = nullptr;
    }
}

// Fills only the object and button fields that are still empty, so references assigned beforehand
// are kept, and captures the four texts. Missing parts are logged; without the panel or its box
// the search stops early.
void QuitGameScript::FindFields() {
    if (!QuitGameBlackPanel.Get()) {
        // If this script sits on the canvas itself, its own child is used; otherwise the panel is
        // searched for by its full path.
        Transform* panel = GetGameObject().Name() == "QuitGameCanvas" ? GetTransform().Find("QuitGameBlackPanel")
                                                                         : nullptr;
        QuitGameBlackPanel = panel ? &panel->GetGameObject() : GameObject::Find("QuitGameCanvas/QuitGameBlackPanel");
    }
    GameObject* panel = QuitGameBlackPanel.Get();
    if (!panel) {
        Log::error("Quit dialog: \"QuitGameCanvas/QuitGameBlackPanel\" not found; the back key does nothing");
        return;
    }
    if (!QuitGamePanelPopUp.Get())
        if (Transform* box = panel->GetTransform().Find("QuitGamePanelPopUp")) QuitGamePanelPopUp = &box->GetGameObject();
    GameObject* box = QuitGamePanelPopUp.Get();
    if (!box) {
        Log::error("Quit dialog: \"QuitGamePanelPopUp\" not found under the black panel");
        return;
    }
    Transform& b = box->GetTransform();
    if (Transform* d = b.Find("DescriptionText")) description_.Capture(d->GetGameObject().GetComponent<Text>());
    title_.Capture(FirstText(b.Find("PopUpTopPanel")));
    if (Transform* y = b.Find("YesButton")) {
        if (!QuitGameYesButton.Get()) QuitGameYesButton = y->GetGameObject().GetComponent<Button>();
        yes_.Capture(FirstText(y));
    }
    if (Transform* n = b.Find("NoButton")) {
        if (!QuitGameNoButton.Get()) QuitGameNoButton = n->GetGameObject().GetComponent<Button>();
        no_.Capture(FirstText(n));
    }
    if (!description_.Get() || !title_.Get() || !yes_.Get() || !no_.Get() || !QuitGameYesButton.Get() ||
        !QuitGameNoButton.Get())
        Log::error("Quit dialog: a text or button of \"QuitGamePanelPopUp\" is missing");
}

// The panel stays active during the closing delay, so the dialog still counts as open then and the
// back key cannot open it again.
bool QuitGameScript::IsOpen() const {
    GameObject* panel = QuitGameBlackPanel.Get();
    return panel && panel->ActiveSelf();
}

// The back key opens the dialog only if nothing else has a claim on it: an open dialog, a showing
// ad and a running race each keep it.
void QuitGameScript::Update() {
    if (duplicate_) return;
    InputSystem* input = InputSystem::Current();
    if (!input || !input->BackKeyPressed() || IsOpen()) return;
    if (AdService::Get().IsShowing()) return;  // a playing video takes the back key, as on the device
    if (QuitDialogRace* race = QuitDialogState::race; race && race->RaceIsRunning()) return;  // the pause menu's
    OpenDialog();
}

void QuitGameScript::OpenDialog() {
    GameObject* panel = QuitGameBlackPanel.Get();
    if (!panel || panel->ActiveSelf()) return;
    quitButtonClicked = true;
    panel->SetActive(true);
    // The box is switched on separately because closePopUp hides it on its own before the panel
    // goes.
    if (GameObject* box = QuitGamePanelPopUp.Get()) box->SetActive(true);
    const std::string scene = Engine::Get().Scenes().ActiveSceneName();
    if (scene == "Menu" || scene == "StartUp") {
        AudioListener::SetPause(true);
        if (scene == "StartUp")
            WriteStartUpTexts();
        else
            WriteLocalizedTexts();
        Time::SetTimeScale(0);
        SetNoBehaviour(NoBehaviour::Regular);
        return;
    }
    WriteLocalizedTexts();
    QuitDialogRace* race = QuitDialogState::race;
    // The paused case is tested before the finished one, so a No over the pause menu closes only
    // the dialog.
    if (race && race->RaceIsPaused()) {
        // The pause menu is open: time and audio stay as it left them.
        SetNoBehaviour(NoBehaviour::PausedGame);
    } else if (!race || race->RaceIsFinished()) {
        // The result screens (or a scene without a race): freeze, and No unfreezes at once.
        Time::SetTimeScale(0);
        AudioListener::SetPause(true);
        SetNoBehaviour(NoBehaviour::Regular);
    } else {
        // Update does not get here while RaceIsRunning() is true, so this covers a race that is
        // neither running, paused nor finished, or a direct call. The race is paused through its
        // own interface, and closePopUp later resumes it.
        race->PauseRace();
        Time::SetTimeScale(0);
        AudioListener::SetPause(true);
        SetNoBehaviour(NoBehaviour::ClosePopUp);
    }
}

// Makes `behaviour` the only answer to No. The old listeners go first, since otherwise one from an
// earlier opening would run as well.
void QuitGameScript::SetNoBehaviour(NoBehaviour behaviour) {
    if (Button* no = QuitGameNoButton.Get()) {
        no->onClick.RemoveAllListeners();
        no->onClick.AddListener([this, behaviour] { RunNo(behaviour); }, this);
    }
    // Holds only plain values: running it may replace it.
    checkSceneAction = [self = Ref<QuitGameScript>(this), behaviour] {
        // RunNo can set checkSceneAction to null, which destroys this lambda and its captures
        // while it is still running. The local copies stay valid until the call returns.
        const Ref<QuitGameScript> target = self;
        const NoBehaviour b = behaviour;
        if (QuitGameScript* q = target.Get()) q->RunNo(b);
    };
}

void QuitGameScript::RunNo(NoBehaviour behaviour) {
    switch (behaviour) {
        case NoBehaviour::Regular: NoButtonRegular(); break;
        case NoBehaviour::PausedGame: NoButtonPausedGame(); break;
        case NoBehaviour::ClosePopUp: BeginClosePopUp(); break;
    }
}

// Undoes the full freeze at once: time back to 1, audio on, and the stored action cleared so that
// it cannot run again.
void QuitGameScript::NoButtonRegular() {
    if (GameObject* panel = QuitGameBlackPanel.Get()) panel->SetActive(false);
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    quitButtonClicked = false;
    if (Button* no = QuitGameNoButton.Get()) no->onClick.RemoveAllListeners();
    checkSceneAction = nullptr;
}

// Leaves time scale and audio alone, because the pause menu underneath still needs the game
// stopped.
void QuitGameScript::NoButtonPausedGame() {
    if (GameObject* panel = QuitGameBlackPanel.Get()) panel->SetActive(false);
    quitButtonClicked = false;
    if (Button* no = QuitGameNoButton.Get()) no->onClick.RemoveAllListeners();
    checkSceneAction = nullptr;
}

// closePopUp clears the flag as its first step, so a second No during the delay returns here
// instead of starting another closing.
void QuitGameScript::BeginClosePopUp() {
    if (!quitButtonClicked) return;  // already closing
    StartRoutine(closePopUp(), "closePopUp");
}

// Closes in two stages: the box disappears at once, while the black panel stays up and the game
// stays frozen until the delay is over.
Routine QuitGameScript::closePopUp() {
    quitButtonClicked = false;
    if (GameObject* box = QuitGamePanelPopUp.Get()) box->SetActive(false);
    co_await WaitRealSeconds(closeDelayRealSeconds);  // game time is stopped
    AudioListener::SetPause(false);
    Time::SetTimeScale(1);
    // The race is looked up again after the wait, since it may have gone in the meantime.
    if (QuitDialogRace* race = QuitDialogState::race) race->ResumeRace();
    // The panel is hidden before the box is switched back on, so the box is ready for the next
    // opening without showing now.
    if (GameObject* panel = QuitGameBlackPanel.Get()) panel->SetActive(false);
    if (GameObject* box = QuitGamePanelPopUp.Get()) box->SetActive(true);
    if (Button* no = QuitGameNoButton.Get()) no->onClick.RemoveAllListeners();
    checkSceneAction = nullptr;
}

void QuitGameScript::WriteLocalizedTexts() {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->LMan) {
        WriteStartUpTexts();  // no localization table yet
        return;
    }
    description_.DisplayTextAndChangeFont(*gc, "QuitGameNotification", true);
    title_.DisplayTextAndChangeFont(*gc, "QuitGame", true);
    yes_.DisplayTextAndChangeFont(*gc, "YES", true);
    no_.DisplayTextAndChangeFont(*gc, "NO", true);
}

void QuitGameScript::WriteStartUpTexts() {
    const std::string language = AppServices::SystemLanguage();
    if (language == "ChineseSimplified") {
        description_.SetTextWithFont(kChinese.question, kChineseFont, kChineseSizeIncrement);
        title_.SetTextWithFont(kChinese.title, kChineseFont, kChineseSizeIncrement);
        yes_.SetTextWithFont(kChinese.yes, kChineseFont, kChineseSizeIncrement);
        no_.SetTextWithFont(kChinese.no, kChineseFont, kChineseSizeIncrement);
        return;
    }
    // Any language other than simplified Chinese and Turkish gets the English texts, so a German
    // device shows "QUIT GAME ?".
    const FixedTexts& t = language == "Turkish" ? kTurkish : kEnglish;
    const std::pair<const TextBaseline*, const char*> texts[] = {
        {&description_, t.question}, {&title_, t.title}, {&yes_, t.yes}, {&no_, t.no}};
    for (const auto& [base, text] : texts)
        if (Text* x = base->Restore()) x->SetText(text);
}

}  // namespace nova
