#pragma once
// Builds meshes in code. Winding: a triangle (a, b, c) faces the side that
// cross(b - a, c - a) points to; the renderer culls the other side.
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace nova {

class MeshBuilder {
public:
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv);
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                            const glm::vec4& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Orders the triangle so that it faces `outward`.
    void AddTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);
    // A quad p0..p3 going around the face; split along p0-p2.
    void AddQuad(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3);
    // A flat rectangle centred at `center` seen from the `normal` side with `up`
    // pointing up the texture; u runs to the viewer's right.
    void AddFace(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up, float halfWidth,
                 float halfHeight, const glm::vec4& uvRect = {0, 0, 1, 1});

    // Colour given to vertices added without one.
    void SetColor(const glm::vec4& c) { color_ = PackColor(c); }
    // Starts a new submesh (material slot) at the current index.
    void BeginSubMesh();
    // Adds another builder's geometry moved by `transform`.
    void Append(const MeshBuilder& other, const glm::mat4& transform = glm::mat4(1.0f));
    // Smooth normals from the triangles (flat when vertices are not shared).
    void RecalculateNormals();
    void Clear();

    std::size_t VertexCount() const { return vertices_.size(); }
    std::size_t IndexCount() const { return indices_.size(); }
    std::vector<MeshVertex>& Vertices() { return vertices_; }

    std::shared_ptr<Mesh> Build(const std::string& name = "mesh") const;
    void BuildInto(Mesh& mesh) const;

private:
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<SubMesh> submeshes_;
    std::uint32_t color_ = 0xffffffffu;
};

}  // namespace nova
