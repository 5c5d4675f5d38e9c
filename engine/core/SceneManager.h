#pragma once
// Scenes: loading in the background with held activation, the active scene's
// name, reloading. A scene comes from content/scenes/NAME.json, from a builder
// registered in code, or both (the builder runs after the file's objects exist).
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace nova {

class Engine;
class SceneFile;

// Progress reaches 0.9 when the scene is ready and holds there until
// allowSceneActivation is true; activation happens at the end of that frame.
class SceneLoadOperation {
public:
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    std::string sceneName;
    std::string error;  // set when the scene could not be loaded; the old scene stays

private:
    friend class SceneManager;
    std::future<std::shared_ptr<SceneFile>> parsing;
    std::shared_ptr<SceneFile> parsed;
    bool parseFinished = false;
    bool codeOnly = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads at the end of the current frame, without holding.
    void LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    void ReloadActiveScene() { LoadScene(activeScene_); }

    // A scene (or the extra content of a scene file) built in code.
    void RegisterBuilder(const std::string& name, Builder builder);
    bool HasScene(const std::string& name) const;

    // Called by the engine at the end of each frame.
    void Update();
    // On a fixed frame time the clock does not follow the wall, so a file still
    // being read would let any number of frames pass meanwhile: with this on,
    // the next update waits for it, and a run takes the same frames whatever
    // the machine's load.
    void SetWaitForFiles(bool wait) { waitForFiles_ = wait; }
    // Builds a scene right now (tests, start-up). Returns false on error.
    bool ActivateNow(const std::string& name);

private:
    bool Activate(SceneLoadOperation& op);
    Engine& engine_;
    std::string activeScene_;
    std::unordered_map<std::string, Builder> builders_;
    std::vector<std::shared_ptr<SceneLoadOperation>> operations_;
    bool waitForFiles_ = false;
};

}  // namespace nova
