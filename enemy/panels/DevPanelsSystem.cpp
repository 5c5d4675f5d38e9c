/*
 * Reacts to a scene becoming active by bringing in the developer panels that suit it. The presence
 * of a HelperScript instance decides the path: with one the panel template is instantiated,
 * without one a hidden menu panel is switched on.
 */
#include "enemy/panels/DevPanelsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "race/director/HelperScript.h"

namespace nova {

DevPanelsSystem& DevPanelsSystem::Install(Engine& engine) {
    // Repeated calls return the system already installed, so one scene activation does not spawn
    // the panels twice.
    if (DevPanelsSystem* existing = engine.GetSystem<DevPanelsSystem>()) return *existing;
    return engine.AddSystem<DevPanelsSystem>();
}

void DevPanelsSystem::SceneActivated() {
    if (!HelperScript::Instance()) {
        // The menu carries its own panel (the garage lights and bloom), hidden for players.
        for (GameObject* root : Engine::Get().Roots())
            if (root && root->Name() == kMenuPanel && !root->ActiveSelf()) {
                // Counted only when this call does the showing; a panel already active is left
                // alone.
                root->SetActive(true);
                ++spawned_;
            }
        return;
    }
    std::shared_ptr<const Template> panels = Template::Load(kTemplate);
    if (!panels) {
        Log::error("developer panels: no template \"{}\"", kTemplate);
        return;
    }
    if (Engine::Get().Instantiate(*panels)) ++spawned_;
}

}  // namespace nova
