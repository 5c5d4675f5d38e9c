#pragma once
#include "state/save/NullableString.h"

#include <optional>
#include <vector>

namespace nova {

// Progress in one level of a world.
struct LevelData {
    NullableString LevelName;
    // One entry per mission; true once completed in any race. A file may hold a
    // null array or another length; SaveRepair brings it back to three entries.
    std::optional<std::vector<bool>> CompletedMissions = std::vector<bool>{false, false, false};
    bool LevelButtonInteractable = false;

    bool operator==(const LevelData&) const = default;
};

}  // namespace nova
