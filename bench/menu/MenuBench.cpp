// Loads the shipped "Menu" scene on a headless engine (a fresh game
// controller and data folder each time) and reports:
//   - load: the scene file parsed and built, creation callbacks, and the
//     first frame in which every component starts (wall and CPU time);
//   - idle frames: the menu left alone after its fade and camera move, CPU
//     time per frame with the UI laid out and its draw lists built every
//     frame as when drawing, particles advanced (no GL: the drawing itself
//     is not counted).
//   bench_menu [repeats]
#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/platform/AppServices.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRegistration.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/core/UiSystem.h"
#include "flight/FlightRegistration.h"
#include "flight/audio/FlightAudioRegistration.h"
#include "menus/MenusRegistration.h"
#include "scenery/SceneryRegistration.h"
#include "state/GameController.h"
#include "state/StateRegistration.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace nova;

namespace {

double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Wall() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nova-bench-menu";
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterStateComponents();
    RegisterMenusComponents();
    RegisterRenderComponents();
    RegisterAudioComponents();
    RegisterFlightComponents();
    RegisterFlightAudioComponents();
    RegisterPhysicsComponents();  // the showcase's drag target
    RegisterSceneryComponents();  // its turning and the garage light panel
    std::vector<double> loadWall, loadCpu, frameCpu, frameMax;
    int nodes = 0;
    for (int r = 0; r < repeats; ++r) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        AppServices::SetPersistentDataPath(dir.string());
        AppServices::FakeSystemLanguage("English");
        AppServices::FakeInternetReachability(NetworkReachability::NotReachable);
        auto engine = std::make_unique<Engine>();
        UiSystem& ui = UiSystem::Install(*engine);
        ui.SetScreenSize(1920, 1080);
        AnimatorSystem::Install(*engine);
        RenderSystem::Install(*engine, false, false);  // particles and the camera as a headless game has them
        engine->AddSystem<AudioEngineSystem>(AudioSystem::Output::None);
        engine->AddSystem<InputSystem>().SetEventSource(InputEventSource::InjectedOnly);
        ApplyMenuExecutionOrder(*engine);
        GameController* gc = engine->CreateObject("GameController")->AddComponent<GameController>();
        engine->Step(1.0 / 60);  // configuration and save files, as the start-up has them
        gc->UserName = std::string("Bench");
        const double w0 = Wall(), c0 = ThreadCpu();
        if (!engine->Scenes().ActivateNow("Menu")) return 1;
        engine->Step(1.0 / 60);
        loadWall.push_back((Wall() - w0) * 1000);
        loadCpu.push_back((ThreadCpu() - c0) * 1000);
        for (int i = 0; i < 180; ++i) engine->Step(1.0 / 60);  // the fade and the camera move end
        nodes = static_cast<int>(engine->FindObjectsOfType<RectTransform>().size());
        double worst = 0;
        const int frames = 600;
        const double f0 = ThreadCpu();
        for (int i = 0; i < frames; ++i) {
            const double s = ThreadCpu();
            engine->Step(1.0 / 60);
            worst = std::max(worst, ThreadCpu() - s);
        }
        frameCpu.push_back((ThreadCpu() - f0) / frames * 1000);
        frameMax.push_back(worst * 1000);
        engine->Clear();
    }
    std::filesystem::remove_all(dir);
    std::printf("menu scene: %d UI nodes (active, after the configuration filled the templates)\n", nodes);
    std::printf("load (file, objects, first frame): median %.1f ms wall, %.1f ms CPU over %d loads\n", Median(loadWall),
                Median(loadCpu), repeats);
    std::printf("idle frame: median %.3f ms CPU (worst single frame %.3f ms)\n", Median(frameCpu), Median(frameMax));
    return 0;
}
