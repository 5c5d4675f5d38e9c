/*
 * Turns the shape name from a scene file into a mesh when the component wakes. Awake goes through
 * SharedShape, which calls MakeShape only when no live mesh exists for the same name, size and
 * tiles.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

#include <fmt/format.h>

#include <unordered_map>

namespace nova {

void MeshFilter::Reflect(Reflector& r) {
    r("shape", shape);
    r("size", size);
    r("tiles", tiles);
}

void MeshFilter::Awake() {
    // A mesh assigned before Awake wins over the shape name.
    if (!mesh && !shape.empty()) {
        mesh = SharedShape(shape, size, tiles);
        if (!mesh) Log::error("MeshFilter on '{}': unknown shape '{}'", GetGameObject().Name(), shape);
    }
}

std::shared_ptr<Mesh> MeshFilter::SharedShape(const std::string& s, const Vec3& size, const Vec2& tiles) {
    // Weak pointers let a mesh die with its last user, after which the next request builds it
    // again. Changing a shared mesh changes it for every holder.
    static std::unordered_map<std::string, std::weak_ptr<Mesh>> cache;
    std::string key = fmt::format("{}|{},{},{}|{},{}", s, size.x, size.y, size.z, tiles.x, tiles.y);
    if (auto m = cache[key].lock()) return m;
    auto m = MakeShape(s, size, tiles);
    if (m) cache[key] = m;
    return m;
}

std::shared_ptr<Mesh> MeshFilter::MakeShape(const std::string& s, const Vec3& size, const Vec2& tiles) {
    if (s == "Box") return Primitives::Box(size);
    if (s == "Sphere") return Primitives::Sphere(size.x * 0.5f);
    // The fourth argument is one per ten units of z, rounded down but at least 1: z = 45 gives 4.
    if (s == "Plane") return Primitives::Plane(size.x, size.z, 1, std::max(1, int(size.z / 10.0f)), tiles);
    if (s == "Cylinder") return Primitives::Cylinder(size.x * 0.5f, size.x * 0.5f, size.y);
    if (s == "Cone") return Primitives::Cone(size.x * 0.5f, size.y);
    if (s == "Quad") return Primitives::Quad(size.x);
    if (s == "Ship") return Primitives::Ship();
    return nullptr;
}

}  // namespace nova
