#pragma once
// Animator controllers by name, loaded once from content/animations/NAME.json.
#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace nova {

class AnimatorLibrary {
public:
    static AnimatorLibrary& Global();
    // Null (logged once per name) when the file is missing or unusable.
    std::shared_ptr<const AnimatorController> Get(const std::string& name);
    // Controllers made in code (samples, tests) under a name.
    void Register(const std::string& name, std::shared_ptr<const AnimatorController> controller);
    void Clear() { cache_.clear(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache_;
};

}  // namespace nova
