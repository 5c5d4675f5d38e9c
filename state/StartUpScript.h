#pragma once
// The start-up scene: the splash animation with a loading message in the
// device's language, the social activation report, then the menu scene loaded
// in the background and activated once the quit dialog is closed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace nova {

class Animator;
class GameObject;
class Text;
class SceneLoadOperation;

class StartUpScript : public Component {
public:
    Ref<GameObject> GameMaingImageObj;
    Ref<Text> loadingText;
    float extraWaitSeconds = 0.3f;     // after the splash state
    float imageShownSeconds = 0.5f;    // the game's image before loading starts

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void Reflect(Reflector& r) override;

    // The background load, once started (tests watch it).
    std::shared_ptr<SceneLoadOperation> MenuLoad() const { return menuLoad_; }

private:
    static void ReportActivation();
    void ShowLoadingMessage();
    Routine LoadSceneAsync();

    Ref<Animator> splash_;
    std::shared_ptr<SceneLoadOperation> menuLoad_;
};

// Loads a named scene when a button bound to it is pressed.
class LoadSceneScript : public Component {
public:
    void LoadScene(const std::string& scene);
};

}  // namespace nova
