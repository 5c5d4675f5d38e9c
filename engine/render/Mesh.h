#pragma once
// Triangle mesh with positions, normals, UVs and colours, built in code.
// CPU data is kept (bounds, surface sampling for particle emission); the GPU
// copy is made on first draw and refreshed after a change.
#include "engine/core/Bounds.h"
#include "engine/render/Gl.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nova {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0.0f};
    std::uint32_t color = 0xffffffffu;  // RGBA8, r in the lowest byte
};

struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};


std::uint32_t PackColor(const glm::vec4& c);
glm::vec4 UnpackColor(std::uint32_t c);

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Replaces the geometry. Indices out of range are dropped with a warning.
    // With no submeshes given the whole index list is one submesh.
    void SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
                     std::vector<SubMesh> submeshes = {});
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    int SubMeshCount() const { return static_cast<int>(submeshes_.size()); }
    const SubMesh& GetSubMesh(int i) const;
    int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
    const Bounds& GetBounds() const { return bounds_; }
    std::uint32_t Id() const { return id_; }

    // A point on the surface chosen by area from three uniform numbers in [0, 1).
    bool SampleSurface(float r0, float r1, float r2, glm::vec3& position, glm::vec3& normal) const;

    // GL: uploads if needed and binds the vertex array. False when empty.
    bool Bind();
    GLuint VertexArray() const { return vao_; }

private:
    void Upload();
    void BuildAreaTable() const;

    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> submeshes_;
    Bounds bounds_;
    mutable std::vector<float> areaTable_;
    mutable bool areaDirty_ = true;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    bool dirty_ = false;
    std::uint32_t id_ = NextId();
    static std::uint32_t NextId();
};

// Vertex attribute locations shared by every shader.
namespace VertexSlot {
inline constexpr GLuint Position = 0, Normal = 1, UV = 2, Color = 3, Model0 = 4;  // 4..7: model matrix columns
inline constexpr GLuint InstanceA = 4, InstanceB = 5;  // particles: position+size, colour
}  // namespace VertexSlot

}  // namespace nova
