#pragma once
// Puts the developer panels (content/templates/DevPanels.json: the speed
// balance, enemy path, shake and strike panels) into every race scene as it
// opens, and shows the menu's own garage light and bloom panel. The game adds
// this system only when asked (--dev-panels, or a build with NOVA_DEV_PANELS).
#include "engine/core/EngineSystem.h"

namespace nova {

class Engine;

class DevPanelsSystem : public EngineSystem {
public:
    static constexpr const char* kTemplate = "DevPanels";
    static constexpr const char* kMenuPanel = "GarageLightAndBloomSettings";

    static DevPanelsSystem& Install(Engine& engine);
    void SceneActivated() override;
    int Spawned() const { return spawned_; }

private:
    int spawned_ = 0;
};

}  // namespace nova
