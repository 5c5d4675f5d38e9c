#pragma once
// A small race world for the race tests: an engine with physics (and,
// optionally, rendering, UI, animators and sound without output), the game's
// real configuration in a GameController, a content folder of the test's own
// (templates written by the test) or the game's, and helpers that build the
// pieces of a race scene in code.
#include "engine/anim/AnimRegistration.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/paths/PathComponents.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPath.h"
#include "engine/paths/WaypointPathAnimator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "menus/MenusRegistration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/AppServices.h"
#include "engine/ui/UiRegistration.h"
#include "race/RaceRegistration.h"
#include "race/checkpoints/CheckPointScript.h"
#include "race/checkpoints/RaceManager.h"
#include "race/director/HelperScript.h"
#include "scenery/SceneryRegistration.h"
#include "state/GameController.h"
#include "state/config/ConfigLoader.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace nova {
void RegisterRenderComponents();
}

namespace nova::test {

inline void RegisterRenderComponentsForTests() { RegisterRenderComponents(); }

inline const std::string kGameContent = std::string(NOVA_SOURCE_DIR) + "/content";

struct RaceTestWorld {
    enum class Content { Own, Game };

    // `presentation` adds the systems a test needs beyond physics (rendering,
    // UI, animators, sound), from a file of its own.
    explicit RaceTestWorld(Content content = Content::Own, void (*presentation)(Engine&) = nullptr) {
        namespace fs = std::filesystem;
        static int counter = 0;
        dir = fs::temp_directory_path() / ("nova-race-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "content" / "templates" / "Test");
        AppServices::SetPersistentDataPath((dir / "data").string());
        AppServices::FakeSystemLanguage("English");
        previousRoot = ContentPath::Root();
        ContentPath::SetRoot(content == Content::Own ? (dir / "content").string() : kGameContent);
        Template::ClearCache();
        Layers::LoadFromFile(kGameContent + "/layers.json");
        ConfigLoadResult loaded = ConfigLoader::LoadAll(kGameContent);
        config = std::make_shared<ConfigAssets>(*loaded.assets);
        GameController::UseConfigForTests(config);
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterPhysicsComponents();
            RegisterPathComponents();
            RegisterRenderComponentsForTests();
            RegisterAnimComponents();
            RegisterUiComponents();
            RegisterRaceComponents();
            RegisterSceneryComponents();  // the effect and scenery templates
            RegisterMenusComponents();    // the pause menu's options and their pictures
        }
        engine = std::make_unique<Engine>();
        physics = &engine->AddSystem<PhysicsWorld>();
        physics->LoadLayerSettings(kGameContent + "/physics/layers.json");
        if (presentation) presentation(*engine);
        gc = engine->CreateObject("GameController")->AddComponent<GameController>();
        engine->Step(0.0);
    }

    ~RaceTestWorld() {
        engine.reset();
        GameController::UseConfigForTests(nullptr);
        ContentPath::SetRoot(previousRoot);
        Template::ClearCache();
        AppServices::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Levels& Level(int world = 0, int level = 0) {
        return config->levelAsset.worlds[static_cast<std::size_t>(world)].levels[static_cast<std::size_t>(level)];
    }

    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(dir / "content" / "templates" / (name + ".json")) << json;
        Template::ClearCache();
    }

    // A ship template: root tagged `tag` with a kinematic body, "RollRotater/<model>",
    // the hit volume "Colliders/CheckCollider" and "Target_AI".
    void WriteShipTemplate(const std::string& name, const std::string& tag, const std::string& model) {
        WriteTemplate(name, R"({"name": "Ship", "tag": ")" + tag + R"(",
          "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
          "children": [
            {"name": "RollRotater", "children": [{"name": ")" + model + R"("}]},
            {"name": "Colliders", "children": [{"name": "CheckCollider", "layer": "CheckCollider",
              "components": [{"type": "BoxCollider", "size": [1.5, 0.6, 3.0]}]}]},
            {"name": "Target_AI"}]})");
    }

    // Every ship type spawns from the test's ship templates.
    void UseTestShips() {
        WriteShipTemplate("Test/PlayerShip", "Player", "Comet");
        WriteShipTemplate("Test/EnemyShip", "Enemy", "Viper");
        for (auto& s : config->garageAsset.spaceShips) s.shipPrefab = "Test/PlayerShip";
        for (auto& w : config->levelAsset.worlds)
            for (auto& l : w.levels)
                for (auto& e : l.levelEnemies) e.enemy = "Test/EnemyShip";
    }

    // A flat road: a static box on the layer "Road" whose top is at y = 0.
    GameObject* Road(float size = 400) {
        GameObject* road = engine->CreateObject("Road");
        road->SetLayer(Layers::NameToLayer("Road"));
        road->SetTag("Road");
        road->GetTransform().SetPosition(Vec3(0, -0.5f, 0));
        road->AddComponent<BoxCollider>()->size = Vec3(size, 1, size);
        return road;
    }

    // "Paths" with `count` straight paths side by side, each with a waypoint
    // path, its follower and its animator.
    GameObject* Paths(int count) {
        GameObject* paths = engine->CreateObject("Paths");
        for (int i = 0; i < count; ++i) {
            GameObject* p = engine->CreateObject("Path_" + std::to_string(i), &paths->GetTransform());
            p->GetTransform().SetPosition(Vec3(static_cast<float>(i) * 2.0f, 0, 0));
            auto* path = p->AddComponent<WaypointPath>();
            path->points = {Vec3(0, 0, 0), Vec3(0, 0, 100), Vec3(40, 0, 100), Vec3(40, 0, 0)};
            p->AddComponent<PathFollower>();
            p->AddComponent<WaypointPathAnimator>();
        }
        return paths;
    }

    // "CheckPoints" with `count` trigger boxes in a row along +z, `spacing`
    // metres apart, `height` above the ground.
    GameObject* CheckPoints(int count, float spacing, float height = 1, Vec3 size = Vec3(1)) {
        GameObject* points = engine->CreateObject("CheckPoints");
        points->SetTag("CheckPoints");
        for (int k = 0; k < count; ++k) {
            GameObject* cp = engine->CreateObject("CheckPoint_" + std::to_string(k), &points->GetTransform());
            cp->GetTransform().SetPosition(Vec3(0, height, spacing * static_cast<float>(k)));
            auto* box = cp->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = size;
        }
        return points;
    }

    // A bare player ship 3 m above the road: a sphere hull, a body, its
    // checkpoint tracker and race manager (for levels whose ship the test makes).
    GameObject* TestPlayerShip() {
        GameObject* ship = engine->CreateObject("Player");
        ship->SetTag("Player");
        ship->GetTransform().SetPosition(Vec3(0, 3, 0));
        ship->AddComponent<SphereCollider>()->radius = 0.5f;
        ship->AddComponent<Rigidbody>();
        ship->AddComponent<CheckPointScript>();
        ship->AddComponent<RaceManager>();
        return ship;
    }

    // The race director, placed as a race scene places it.
    HelperScript* Director() {
        const Template director(nlohmann::json{{"name", "RaceDirector"}, {"components", {{{"type", "HelperScript"}}}}},
                                "test");
        engine->Instantiate(director, Vec3(0, 1.5f, -10), Quat(1, 0, 0, 0));
        return HelperScript::Instance();
    }

    void Step(int frames = 1, double seconds = 0.02) {
        for (int i = 0; i < frames; ++i) engine->Step(seconds);
    }

    std::filesystem::path dir;
    std::string previousRoot;
    std::shared_ptr<ConfigAssets> config;
    std::unique_ptr<Engine> engine;
    PhysicsWorld* physics = nullptr;
    GameController* gc = nullptr;
};

}  // namespace nova::test
