/*
 * Runs the first scene as one timed sequence. Awake hides the game image, finds the splash
 * animator, shows the message and starts the routine, which waits out the splash, shows the image
 * and only then loads the menu. The load is kept in menuLoad_, and its activation flag decides
 * when the scenes change.
 */
#include "state/StartUpScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflector.h"
#include "engine/platform/AppServices.h"
#include "engine/services/SocialService.h"
#include "engine/ui/widgets/Text.h"
#include "state/QuitDialogState.h"

namespace nova {

void StartUpScript::Reflect(Reflector& r) {
    r("GameMaingImageObj", GameMaingImageObj);
    r("loadingText", loadingText);
    r("extraWaitSeconds", extraWaitSeconds);
    r("imageShownSeconds", imageShownSeconds);
}

void StartUpScript::ReportActivation() { SocialService::Get().ReportActivation(); }

void StartUpScript::Awake() {
    AppServices::SetKeepScreenAwake(true);
    ReportActivation();
    if (GameObject* image = GameMaingImageObj.Get()) image->SetActive(false);
    splash_ = GetGameObject().GetComponentInChildren<Animator>();
    ShowLoadingMessage();
    StartRoutine(LoadSceneAsync(), "LoadSceneAsync");
}

// Coming back from the background counts as a new activation, besides the one reported in Awake.
void StartUpScript::OnApplicationPause(bool paused) {
    if (!paused) ReportActivation();
}

void StartUpScript::ShowLoadingMessage() {
    Text* text = loadingText.Get();
    if (!text) return;
    std::string language = AppServices::SystemLanguage();
    if (language == "Turkish") {
        text->SetText("Yükleniyor ...");
    } else if (language == "ChineseSimplified") {
        text->SetFont("wqy-zenhei");
        // The increase is relative to the size set on the text, so 30 becomes 37.
        text->SetFontSize(text->FontSize() + 7);
        text->SetText("加载中...");
    } else {
        text->SetText("Loading ...");
    }
}

// Ends when the menu scene replaces this one (the object goes with the scene).
Routine StartUpScript::LoadSceneAsync() {
    // Stays 0 without an animator; a 2 second splash with the default extra wait gives 2.3
    // seconds.
    float splashLength = 0.0f;
    if (Animator* a = splash_.Get()) splashLength = a->GetCurrentAnimatorStateInfo(0).length;
    co_await WaitSeconds(splashLength + extraWaitSeconds);
    if (GameObject* image = GameMaingImageObj.Get()) image->SetActive(true);
    co_await WaitSeconds(imageShownSeconds);
    menuLoad_ = Engine::Get().Scenes().LoadSceneAsync("Menu");
    menuLoad_->allowSceneActivation = false;
    while (menuLoad_->progress < 0.9f && !menuLoad_->isDone) co_await WaitFrame();
    // The menu is already loaded here, so closing the quit dialog lets it appear without a further
    // load.
    co_await WaitUntil([] { return !QuitDialogState::quitButtonClicked; });
    menuLoad_->allowSceneActivation = true;
}

void LoadSceneScript::LoadScene(const std::string& scene) { Engine::Get().Scenes().LoadScene(scene); }

}  // namespace nova
