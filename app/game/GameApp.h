#pragma once
// The game's executable: start-up, the frame loop and a clean shutdown, as a
// list of named steps. Run returns the process exit status.
#include "app/game/FrameClock.h"
#include "app/game/GameOptions.h"
#include "app/game/ScreenshotSchedule.h"

#include <memory>

namespace nova {

class Engine;
class GlContext;
class InputSystem;
class Window;

class GameApp {
public:
    explicit GameApp(GameOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    int Run();

private:
    void ApplyServices();
    bool OpenDisplay();
    void CreateEngine();
    void AddSystems();
    void RegisterComponents();
    void RegisterScenes();
    void LoadLayers();
    bool ActivateStartScene();
    void Loop();
    bool ShouldStop() const;
    void BeginFrame();
    void EndFrame();
    void HandleDesktopKeys();
    void TakeDueScreenshot();
    void Shutdown();

    bool HasGraphics() const;

    GameOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<Engine> engine_;
    InputSystem* input_ = nullptr;
    FrameClock clock_;
    ScreenshotSchedule screenshots_;
    long long frames_ = 0;
};

}  // namespace nova
