/*
 * Turns a content name into a shared controller: the first request reads the JSON, later ones come
 * from the cache, and a controller put there by Register is returned without a file being read.
 */
#include "engine/anim/AnimatorLibrary.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

namespace nova {

AnimatorLibrary& AnimatorLibrary::Global() {
    static AnimatorLibrary library;
    return library;
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::Get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<const AnimatorController> ctl;
    // The empty test has to come first, because front() on an empty string is undefined.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        Log::error("Animator controller name '{}' is not a plain content name", name);
    } else {
        ctl = AnimatorController::LoadFile(ContentPath::Resolve("animations/" + name + ".json"));
    }
    cache_[name] = ctl;  // a failure is remembered, so it is reported once
    return ctl;
}

void AnimatorLibrary::Register(const std::string& name, std::shared_ptr<const AnimatorController> controller) {
    cache_[name] = std::move(controller);
}

}  // namespace nova
