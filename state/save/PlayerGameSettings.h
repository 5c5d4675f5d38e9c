#pragma once
#include "state/save/GameSettings.h"

namespace nova {

// Root record of the settings file.
struct PlayerGameSettings {
    GameSettings gameSettings;

    bool operator==(const PlayerGameSettings&) const = default;
};

}  // namespace nova
