#pragma once
// One tier of a medal category.
#include <string>

namespace nova {

struct MedalFeatures {
    std::string medalName;
    int requiredMedalCompletion = 0;  // threshold; a world position for "OpenUniverse"
    std::string completeImage;
};

}  // namespace nova
