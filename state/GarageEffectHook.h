#pragma once
// How the garage starts a mesh effect on the shown ship without knowing the
// effects code: the app sets Spawn at start to the effects' own garage
// spawner. Left empty (menu tests, tools), no effect is drawn.
#include <functional>
#include <string>

namespace nova {

class MeshRenderer;
class Transform;

struct GarageEffectHook {
    // Effect template, the ship's mesh, the parent of the copy, its lifetime in seconds.
    using SpawnFn = std::function<void(const std::string&, MeshRenderer*, Transform*, float)>;
    static inline SpawnFn Spawn;
};

}  // namespace nova
