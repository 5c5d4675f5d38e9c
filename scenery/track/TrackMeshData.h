#pragma once
// A triangle mesh as plain data: the generators fill it, tests read it, and the
// builder hands it to the renderer and to the physics as a static mesh.
// Winding: triangle (a, b, c) faces the side cross(b - a, c - a) points to.
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace nova {

struct TrackVertex {
    Vec3 position{0.0f};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

struct TrackMeshData {
    std::vector<TrackVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vec3& p, const Vec3& n, const Vec2& uv, const Vec4& c) {
        vertices.push_back({p, n, uv, c});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // a, b across one rung and c, d across the next (c beside a), wound to
    // face `facing`.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, const Vec3& facing) {
        const Vec3& pa = vertices[a].position;
        const Vec3 n = glm::cross(vertices[c].position - pa, vertices[b].position - pa);
        if (glm::dot(n, facing) >= 0) {
            Triangle(a, c, b);
            Triangle(b, c, d);
        } else {
            Triangle(a, b, c);
            Triangle(b, d, c);
        }
    }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
};

}  // namespace nova
