#pragma once
// One mission line of the pause menu.
#include <string>

namespace nova {

struct PauseMission {
    std::string missionName;  // mission key (also its text key)
    int missionRequirement = 0;
    bool missionIsCompleted = false;
};

}  // namespace nova
