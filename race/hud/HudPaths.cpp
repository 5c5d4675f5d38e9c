/*
 * Resolves a path to a scene object in two attempts, and records and logs each path that a
 * reported binding could not fill.
 */
#include "race/hud/HudPaths.h"

#include "engine/core/Log.h"

namespace nova {

GameObject* HudPaths::Find(const std::string& path) {
    if (GameObject* o = GameObject::Find(path)) return o;
    // Only the first step is searched globally here; the rest is walked down from its transform,
    // so "A/B/C" looks up "A" and then "B/C" below it.
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) return nullptr;
    GameObject* root = GameObject::Find(path.substr(0, slash));
    Transform* t = root ? root->GetTransform().Find(path.substr(slash + 1)) : nullptr;
    return t ? &t->GetGameObject() : nullptr;
}

GameObject* HudPaths::Object(const std::string& path) {
    GameObject* o = Find(path);
    if (!o) Missing(path, "object");
    return o;
}

void HudPaths::Missing(const std::string& path, const char* what) {
    missing_.push_back(path);
    Log::error("{}: the scene has no {} at '{}'", owner_, what, path);
}

}  // namespace nova
