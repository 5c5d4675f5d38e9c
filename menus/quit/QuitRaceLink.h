#pragma once
// What the quit dialog needs from a race scene's director: whether the race is
// paused (the pause menu is open) or finished, and a way to pause it. The
// director registers it when it is created (QuitGameScript::BindRace); it ends
// with its owner.
#include "engine/core/Object.h"

#include <functional>

namespace nova {

class Component;

struct QuitRaceLink {
    Ref<Component> owner;
    std::function<bool()> isPaused;
    std::function<void(bool)> setPaused;
    std::function<bool()> isFinishGame;
};

}  // namespace nova
