#pragma once
// A small world for the scenery tests: an engine with physics and the
// renderer without GL (particles age, nothing is drawn), the game's content
// folder, and the scenery's components registered.
#include "engine/core/ContentPath.h"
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

#include <string>

namespace nova {
void RegisterRenderComponents();
}

namespace nova::test {

struct LivingSceneryWorld {
    LivingSceneryWorld() {
        previousRoot = ContentPath::Root();
        ContentPath::SetRoot(std::string(NOVA_SOURCE_DIR) + "/content");
        Template::ClearCache();
        Layers::LoadFromFile(ContentPath::Resolve("layers.json"));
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
        Random::Seed(7);
        Time::SetTimeScale(1);
    }
    ~LivingSceneryWorld() {
        Time::SetTimeScale(1);
        ContentPath::SetRoot(previousRoot);
        Template::ClearCache();
    }
    void Step(int frames = 1, double seconds = 0.02) {
        for (int i = 0; i < frames; ++i) engine.Step(seconds);
    }
    GameObject* Make(const std::string& name, Transform* parent = nullptr) { return engine.CreateObject(name, parent); }

    std::string previousRoot;
    Engine engine;
    PhysicsWorld* physics = nullptr;
};

}  // namespace nova::test
