/*
 * Prepares process-wide state (content root, layers, template cache, random seed, time scale)
 * around an engine of its own, and puts the root and time scale back at the end. A test makes the
 * world first, then WithGameController if it needs the player's settings, then its objects through
 * Make, and calls Step to run frames. That order matters: the controller loads its configuration
 * from the root the world has set, and its object lives in the world's engine.
 */
#pragma once
// A small world for the scenery tests: an engine with physics and the
// renderer without GL (particles age, nothing is drawn), the game's content
// folder, and the scenery's components registered.
#include "engine/core/ContentPath.h"
#include "engine/platform/AppServices.h"
#include "state/GameController.h"
#include "state/config/ConfigLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRegistration.h"
#include "scenery/SceneryRegistration.h"

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace nova {
void RegisterRenderComponents();
}

namespace nova::test {

struct LivingSceneryWorld {
    LivingSceneryWorld() {
        previousRoot = ContentPath::Root();
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        // Templates cached earlier may have been read under another content root.
        Template::ClearCache();
        Layers::LoadFromFile(ContentPath::Resolve("layers.json"));
        // Registration holds for the whole process, while many worlds are built in it, so only the
        // first one registers.
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterPhysicsComponents();
            RegisterRenderComponents();
            RegisterUiComponents();
            RegisterSceneryComponents();
        }
        physics = &engine.AddSystem<PhysicsWorld>();
        physics->LoadLayerSettings(ContentPath::Resolve("physics/layers.json"));
        RenderSystem::Install(engine, false, false);
        // A fixed seed makes random placement repeat from run to run.
        Random::Seed(7);
        Time::SetTimeScale(1);
    }
    ~LivingSceneryWorld() {
        Time::SetTimeScale(1);
        ContentPath::SetRoot(previousRoot);
        Template::ClearCache();
    }
    // Fifty frames of the default length make one second.
    void Step(int frames = 1, double seconds = 0.02) {
        for (int i = 0; i < frames; ++i) engine.Step(seconds);
    }
    GameObject* Make(const std::string& name, Transform* parent = nullptr) { return engine.CreateObject(name, parent); }

    std::string previousRoot;
    Engine engine;
    PhysicsWorld* physics = nullptr;
};

// The game's configuration and a fresh data folder, with the player's settings.
struct WithGameController {
    explicit WithGameController(LivingSceneryWorld& w) {
        // The process id keeps test programs running side by side out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("nova-living-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        AppServices::SetPersistentDataPath(dir.string());
        ConfigLoadResult loaded = ConfigLoader::LoadAll(ContentPath::Root());
        config = std::make_shared<ConfigAssets>(*loaded.assets);
        // Set before the GameController is made, so that it starts with this configuration.
        GameController::UseConfigForTests(config);
        gc = w.Make("GameController")->AddComponent<GameController>();
        w.Step();
    }
    ~WithGameController() {
        GameController::UseConfigForTests(nullptr);
        AppServices::ResetForTests();
        std::error_code ec;
        // The error_code form keeps a failed delete from throwing out of the destructor.
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::shared_ptr<ConfigAssets> config;
    GameController* gc = nullptr;
};

}  // namespace nova::test
