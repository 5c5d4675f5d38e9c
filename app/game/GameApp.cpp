#include "app/game/GameApp.h"

#include "app/game/MenuBot.h"
#include "app/game/VirtualGamepad.h"
#include "menus/main/CanvasHandler.h"
#include "menus/social/SocialFollowScript.h"
#include "app/game/ModuleRegistration.h"
#include "app/race/RaceSession.h"
#include "enemy/panels/DevPanelsSystem.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/GlContext.h"
#include "engine/platform/Window.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sample/RenderSampleScene.h"
#include "engine/ui/core/UiSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/gl/UiGlBackend.h"
#include "scenery/track/TrackScenes.h"
#include "state/GameController.h"
#include "state/audio/SoundController.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <system_error>

namespace nova {

namespace {

std::atomic<bool> gInterrupted{false};

// A developer build shows the tuning panels without being asked.
#ifdef NOVA_DEV_PANELS
constexpr bool kBuiltWithDevPanels = true;
#else
constexpr bool kBuiltWithDevPanels = false;
#endif

// Only sets a flag, because logging, file writing or GL calls are not allowed in a signal handler.
// The normal path after the loop then ends the race and shuts down.
extern "C" void OnInterrupt(int) { gInterrupted.store(true); }

DisplayBackend BackendFor(DisplayMode mode) {
    switch (mode) {
        case DisplayMode::Window: return DisplayBackend::Window;
        case DisplayMode::Offscreen: return DisplayBackend::Offscreen;
        case DisplayMode::Headless: return DisplayBackend::None;
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return DisplayBackend::None;
}

}  // namespace

GameOptions GameApp::Prepared(GameOptions options) {
    if ((options.race || options.autoplay) && options.display == DisplayMode::Headless && !options.fixedFrameTime)
        options.fixedFrameTime = 0.02;
    return options;
}

GameApp::GameApp(GameOptions options)
    : options_(Prepared(std::move(options))),
      clock_(options_.fixedFrameTime),
      screenshots_(options_.screenshotDir, options_.screenshotEvery),
      stats_(options_.frameStatsFrom.value_or(-1), options_.passProfile, options_.countFragments, options_.profileDraws),
      recording_(options_.audioOut) {}

// Covers the early return in Run when no display opens. After a normal run the pointers tested in
// Shutdown are already null.
GameApp::~GameApp() { Shutdown(); }

int GameApp::Run() {
    ApplyServices();
    if (!OpenDisplay()) return 1;
    CreateEngine();
    AddSystems();
    if (!AttachTestController()) {
        Shutdown();
        return 1;
    }
    RegisterComponents();
    RegisterScenes();
    LoadLayers();
    InstallAppObjects();
    if (!ActivateStartScene()) {
        Shutdown();
        return 1;
    }
    Loop();
    EndRace();
    Log::info("novacircuit: {} frames, {:.3f} s on the clock, {} screenshots", frames_,
              engine_->Clock().unscaledTime, screenshots_.Taken());
    if (stats_.IsEnabled()) std::fputs(stats_.Summary(window_->PixelWidth(), window_->PixelHeight()).c_str(), stdout);
    const bool failed = race_ && race_->Failed();
    Shutdown();
    return failed ? 1 : 0;
}

// Data folder, random seed, screen sleep, the first network look and, without a
// window, addresses logged instead of opened.
void GameApp::ApplyServices() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    if (!options_.dataDir.empty()) AppServices::SetPersistentDataPath(options_.dataDir);
    Log::info("novacircuit: data folder {}, content {}", AppServices::PersistentDataPath(), ContentPath::Root());
    if (options_.seed) Random::Seed(*options_.seed);
    AppServices::SetKeepScreenAwake(true);
    AppServices::InternetReachability();  // starts the background check
    if (options_.display != DisplayMode::Window) {
        // Nobody is at an unattended run: addresses the game opens (store page,
        // social pages) are logged, no browser is started.
        AppServices::SetLauncher([](const std::vector<std::string>& argv) {
            Log::info("novacircuit: would open {} (no window)", argv.empty() ? std::string() : argv.back());
            return true;
        });
    }
    if (screenshots_.IsEnabled()) {
        std::error_code ec;
        std::filesystem::create_directories(screenshots_.Folder(), ec);
        if (ec) Log::error("novacircuit: cannot create the screenshot folder {}: {}", screenshots_.Folder(), ec.message());
    }
}

// The window (or offscreen surface) and its GL context; nothing in headless runs.
bool GameApp::OpenDisplay() {
    window_ = std::make_unique<Window>();
    WindowSettings settings;
    settings.width = options_.width;
    settings.height = options_.height;
    settings.backend = BackendFor(options_.display);
    if (!window_->Open(settings)) {
        Log::error("novacircuit: no window could be opened (try --offscreen or --headless)");
        return false;
    }
    // Without graphics this counts as success and gl_ stays null, which makes HasGraphics false
    // for the rest of the run.
    if (!window_->HasGraphics()) return true;
    gl_ = std::make_unique<GlContext>();
    // Vsync is requested only for a visible window, so offscreen runs are not tied to a display's
    // refresh.
    if (!gl_->Create(*window_, /*vsync=*/window_->Backend() == DisplayBackend::Window)) {
        Log::error("novacircuit: no OpenGL ES 3.0 context (try --headless)");
        return false;
    }
    AppServices::ApplyScreenSettings();
    return true;
}

void GameApp::CreateEngine() {
    engine_ = std::make_unique<Engine>();
    engine_->Scenes().SetWaitForFiles(clock_.IsFixed());
}

// Input, physics, rendering (without GL it still runs particles and trails), UI,
// animators and sound (silent in headless runs). Each system finds its own place
// in the frame.
void GameApp::AddSystems() {
    input_ = &engine_->AddSystem<InputSystem>();
    if (HasGraphics()) {
        input_->SetEventSource(InputEventSource::Auto);
        input_->SetWindow(window_->Handle());
        input_->AddSdlEventListener([this](const SDL_Event& e) { window_->HandleEvent(e); });
    } else {
        input_->SetEventSource(InputEventSource::InjectedOnly);
        input_->SetScreenGeometry(ScreenGeometry{options_.width, options_.height, options_.width, options_.height});
    }
    engine_->AddSystem<PhysicsWorld>();
    RenderSystem& render = RenderSystem::Install(*engine_, HasGraphics(),
                                                 HasGraphics() && gl_->Capabilities().halfFloatRenderTarget);
    render.SetScreenSize(window_->PixelWidth(), window_->PixelHeight());
    render.SetUnwatched(options_.display == DisplayMode::Headless);
    UiSystem& ui = UiSystem::Install(*engine_);
    ui.SetScreenSize(window_->PixelWidth(), window_->PixelHeight());
    // World-space canvases (the computer ships' health bars) are seen through
    // their camera, or the main camera when they name none.
    ui.SetCameraProvider([](GameObject* cameraObject, UiCamera& out) {
        Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : Camera::Main();
        if (!camera || !camera->IsActiveAndEnabled()) return false;
        out.view = camera->ViewMatrix();
        out.projection = camera->ProjectionMatrix();
        return true;
    });
    ui.layoutWithoutBackend = false;
    if (HasGraphics()) {
        auto backend = std::make_shared<UiGlBackend>();
        if (backend->Initialize())
            ui.SetBackend(backend);
        else
            Log::error("novacircuit: the UI cannot draw (its GL back-end did not start)");
    }
    AnimatorSystem::Install(*engine_);
    if (options_.devPanels || kBuiltWithDevPanels) DevPanelsSystem::Install(*engine_);
    engine_->AddSystem<AudioEngineSystem>(recording_.IsEnabled() ? AudioSystem::Output::Loopback
                                          : options_.display == DisplayMode::Headless ? AudioSystem::Output::None
                                                                                      : AudioSystem::Output::Game);
}

// --virtual-gamepad: its pipe is read at the start of every frame, before
// the frame's controller events are taken from SDL.
bool GameApp::AttachTestController() {
    if (options_.virtualGamepad.empty()) return true;
    gamepad_ = std::make_unique<VirtualGamepad>();
    if (!gamepad_->Open(options_.virtualGamepad)) return false;
    engine_->AddFrameHook([this] { gamepad_->Poll(); });
    return true;
}

void GameApp::RegisterComponents() {
    std::vector<std::string> modules = RegisterAllComponents();
    std::string list;
    for (const std::string& m : modules) list += (list.empty() ? "" : ", ") + m;
    Log::info("novacircuit: components of {}", list);
}

// Scenes built in code: one per track file, and the renderer's sample unless a
// file describes it.
void GameApp::RegisterScenes() {
    std::vector<std::string> tracks =
        RegisterTrackScenes();
    if (!tracks.empty()) Log::info("novacircuit: {} track scenes", tracks.size());
    std::error_code ec;
    if (!std::filesystem::exists(ContentPath::Resolve("scenes/RenderSample.json"), ec))
        engine_->Scenes().RegisterBuilder("RenderSample", [](Engine& engine) { BuildRenderSample(engine); });
}

// content/layers.json names the 32 layers (without it the built-in names stay);
// content/physics/layers.json says which layers collide.
void GameApp::LoadLayers() {
    std::error_code ec;
    std::string names = ContentPath::Resolve("layers.json");
    if (std::filesystem::exists(names, ec)) Layers::LoadFromFile(names);
    std::string matrix = ContentPath::Resolve("physics/layers.json");
    // Find can only succeed once AddSystems has added the physics world, so this step must follow
    // it.
    if (PhysicsWorld* physics = PhysicsWorld::Find(); physics && std::filesystem::exists(matrix, ec))
        physics->LoadLayerSettings(matrix);
}

// The app-wide objects every scene relies on: the sound catalogue, so any scene
// makes sound, and the game state, which the start-up scene creates itself
// (a scene opened on its own gets it here: its current career level).
void GameApp::InstallAppObjects() {
    SoundController::EnsureInstalled();
    if (options_.race || options_.scene == "StartUp" || GameController::Instance()) return;
    engine_->CreateObject("GameController")->AddComponent<GameController>();
    engine_->Step(0.0);  // its start: configuration, save files, language
}

bool GameApp::ActivateStartScene() {
    if (options_.race) {
        RaceRunSettings settings;
        settings.world = options_.race->world;
        settings.level = options_.race->level;
        settings.autoplay = options_.autoplay;
        settings.autoplayUsesItems = !options_.autoplayFlyOnly;
        settings.quitAfterLaps = options_.quitAfterLaps;
        settings.reportPath = options_.reportPath;
        settings.computerShips = options_.computerShips;
        settings.restart = options_.restart;
        settings.pauseAt = options_.pauseAt;
        settings.pauseOptions = options_.pauseOptions;
        settings.quitAfterRace = options_.quitAfterRace;
        if (options_.graphicsQuality) settings.graphicsQuality = static_cast<GraphicsQuality>(*options_.graphicsQuality);
        settings.ship = options_.ship;
        settings.upgraded = options_.upgraded;
        settings.autoplaySteers = !options_.noSteering;
        settings.classicLaps = options_.classicLaps;
        race_ = std::make_unique<RaceSession>(settings);
        if (!race_->Begin(*engine_, *input_)) return false;
        Log::info("novacircuit: race {}:{} ({}, {})", settings.world, settings.level,
                  DisplayBackendName(window_->Backend()), clock_.IsFixed() ? "fixed frame time" : "measured frame time");
        return true;
    }
    if (!engine_->Scenes().ActivateNow(options_.scene)) {
        Log::error("novacircuit: the scene '{}' could not be opened (looked for {})", options_.scene,
                   ContentPath::Resolve("scenes/" + options_.scene + ".json"));
        return false;
    }
    if (options_.autoplay) {
        menuBot_ = std::make_unique<MenuBot>(*input_, options_.careerLevels.value_or(3), options_.reportPath);
        menuBot_->SetGarageBuy(options_.garageBuy);
        menuBot_->Begin(*engine_);
    }
    Log::info("novacircuit: scene {} ({}, {})", options_.scene,
              DisplayBackendName(window_->Backend()), clock_.IsFixed() ? "fixed frame time" : "measured frame time");
    return true;
}

// --menu-page: the page is opened once, when the menu has settled.
void GameApp::OpenMenuPage() {
    if (options_.menuPage.empty()) return;
    CanvasHandler* handler = CanvasHandler::TryInstance();
    if (!handler || handler->CurrentCanvasName() != CanvasHandler::kMainMenu || handler->IsCameraMoving()) return;
    if (++menuPageWait_ < 60) return;
    if (options_.menuPage == "Social") {
        if (SocialFollowScript* social = engine_->FindObjectOfType<SocialFollowScript>()) social->OpenPopUp();
    } else {
        // As its button does: the main panel leaves and the camera moves to the page's mount.
        handler->AddCanvasName(options_.menuPage);
        handler->FindAndSetMount(options_.menuPage);
    }
    options_.menuPage.clear();
}

void GameApp::Loop() {
    while (!ShouldStop()) {
        stats_.FrameBegun(frames_);
        BeginFrame();
        engine_->Step(clock_.NextFrame());
        stats_.FrameDrawn(RenderSystem::Find());
        ++frames_;
        if (race_) race_->AfterFrame(*engine_, frames_);
        if (menuBot_) menuBot_->AfterFrame(*engine_);
        HandleDesktopKeys();
        OpenMenuPage();
        TakeDueScreenshot();
        RecordSound();
        EndFrame();
        stats_.FramePresented();
    }
}

bool GameApp::ShouldStop() const {
    if (gInterrupted.load()) return true;
    if (race_ && race_->ShouldStop()) return true;
    if (menuBot_ && menuBot_->ShouldStop()) return true;
    if (options_.frames && frames_ >= *options_.frames) return true;
    if (options_.seconds && engine_->Clock().unscaledTime + 1e-9 >= *options_.seconds) return true;
    if (input_->QuitRequested() || AppServices::QuitRequested()) return true;
    return window_->CloseRequested();
}

// Why the loop ended, for the race report.
std::string GameApp::StopReason() const {
    if (gInterrupted.load()) return "interrupted";
    if (options_.frames && frames_ >= *options_.frames) return "frames";
    if (options_.seconds && engine_->Clock().unscaledTime + 1e-9 >= *options_.seconds) return "seconds";
    return "quit";
}

void GameApp::EndRace() {
    if (race_) race_->End(*engine_, frames_, StopReason());
    if (menuBot_) menuBot_->End(*engine_, StopReason());
}

// The frame's size for the cameras and UI; the renderer clears the screen
// unless its first camera covers it anyway.
void GameApp::BeginFrame() {
    if (!HasGraphics()) return;
    if (RenderSystem* render = RenderSystem::Find()) render->SetScreenSize(window_->PixelWidth(), window_->PixelHeight());
    glViewport(0, 0, window_->PixelWidth(), window_->PixelHeight());
}

void GameApp::EndFrame() {
    if (HasGraphics()) window_->Swap();
}

// F11 toggles fullscreen on the desktop.
void GameApp::HandleDesktopKeys() {
    if (window_->Backend() == DisplayBackend::Window && input_->GetKeyDown(SDLK_F11)) window_->ToggleFullscreen();
}

void GameApp::RecordSound() {
    if (!recording_.IsEnabled()) return;
    if (AudioEngineSystem* audio = AudioEngineSystem::Find()) recording_.Capture(audio->Audio(), engine_->Clock().unscaledTime);
}

void GameApp::TakeDueScreenshot() {
    // Due times follow the game clock, not real time, so with a fixed step the same frames are
    // captured in each run.
    if (!HasGraphics() || !screenshots_.IsDue(engine_->Clock().unscaledTime)) return;
    std::string path = screenshots_.NextPath();
    RenderSystem* render = RenderSystem::Find();
    if (!render || !render->SaveScreenshot(path))
        Log::error("novacircuit: could not write {}", path);
}

// Scene objects first (their OnDestroy may still use systems), then the engine, GL and the window.
void GameApp::Shutdown() {
    if (recording_.IsEnabled() && engine_) recording_.Write();
    gamepad_.reset();
    if (engine_) {
        engine_->Clear();
        engine_.reset();
    }
    input_ = nullptr;
    gl_.reset();
    if (window_) window_->Close();
    window_.reset();
    AppServices::Shutdown();
}

// The tests run from left to right so that null pointers are caught first; the call is therefore
// valid before OpenDisplay and after Shutdown.
bool GameApp::HasGraphics() const { return window_ && window_->HasGraphics() && gl_ && gl_->IsValid(); }

}  // namespace nova
