#pragma once
// The game's executable: start-up, the frame loop and a clean shutdown, as a
// list of named steps. Run returns the process exit status.
#include "app/game/AudioRecording.h"
#include "app/game/FrameClock.h"
#include "app/game/FrameStats.h"
#include "app/game/GameOptions.h"
#include "app/game/ScreenshotSchedule.h"

#include <memory>
#include <string>

namespace nova {

class Engine;
class MenuBot;
class VirtualGamepad;
class RaceSession;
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
    bool AttachTestController();
    void RegisterComponents();
    void RegisterScenes();
    void LoadLayers();
    void InstallAppObjects();
    bool ActivateStartScene();
    void Loop();
    bool ShouldStop() const;
    std::string StopReason() const;
    void EndRace();
    void BeginFrame();
    void EndFrame();
    void HandleDesktopKeys();
    void OpenMenuPage();
    void TakeDueScreenshot();
    void RecordSound();
    void Shutdown();

    bool HasGraphics() const;
    // Headless races run in fixed steps unless a frame time was given.
    static GameOptions Prepared(GameOptions options);

    GameOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<Engine> engine_;
    InputSystem* input_ = nullptr;
    FrameClock clock_;
    ScreenshotSchedule screenshots_;
    FrameStats stats_;
    AudioRecording recording_;
    long long frames_ = 0;
    std::unique_ptr<RaceSession> race_;
    std::unique_ptr<MenuBot> menuBot_;
    std::unique_ptr<VirtualGamepad> gamepad_;  // --virtual-gamepad
    int menuPageWait_ = 0;  // --autoplay without --race
};

}  // namespace nova
