/*
 * Gathers vertices, indices and submesh ranges and hands copies to Mesh::SetGeometry, so a builder
 * can go on growing after a build. AddVertex returns the index that the triangle methods take.
 * AddTriangle doesn't check indices, yet AddTriangleFacing and RecalculateNormals look vertices up
 * directly, so the vertices must be added first. BeginSubMesh comes before the triangles of its
 * part, and the last range stays open until BuildInto closes it.
 */
#include "engine/render/MeshBuilder.h"

namespace nova {

std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
    vertices_.push_back({position, normal, uv, color_});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv,
                                     const glm::vec4& color) {
    vertices_.push_back({position, normal, uv, PackColor(color)});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
    const glm::vec3& pa = vertices_[a].position;
    glm::vec3 n = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    // Swapping two corners reverses the facing. A dot product of zero, as for a degenerate or
    // edge-on triangle, leaves the order alone.
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    AddTriangle(a, b, c);
}

void MeshBuilder::AddQuad(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3) {
    AddTriangle(p0, p1, p2);
    AddTriangle(p0, p2, p3);
}

void MeshBuilder::AddFace(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up, float halfWidth,
                          float halfHeight, const glm::vec4& uv) {
    glm::vec3 n = glm::normalize(normal);
    // Removes the part of up that lies along the normal, so a slanted up still works; one parallel
    // to the normal leaves nothing to normalize.
    glm::vec3 t = glm::normalize(up - n * glm::dot(up, n));
    glm::vec3 r = glm::cross(n, t);  // the viewer's right in our left-handed world
    glm::vec3 rr = r * halfWidth, tt = t * halfHeight;
    // Corners run bottom left, top left, top right, bottom right as the viewer sees them, which
    // makes both triangles face n. For normal (0, 0, -1) and up (0, 1, 0), r is (1, 0, 0).
    std::uint32_t a = AddVertex(center - rr - tt, n, {uv.x, uv.y});
    std::uint32_t b = AddVertex(center - rr + tt, n, {uv.x, uv.w});
    std::uint32_t c = AddVertex(center + rr + tt, n, {uv.z, uv.w});
    std::uint32_t d = AddVertex(center + rr - tt, n, {uv.z, uv.y});
    AddQuad(a, b, c, d);
}

void MeshBuilder::BeginSubMesh() {
    auto start = static_cast<std::uint32_t>(indices_.size());
    if (submeshes_.empty()) {
        // Nothing has been added yet, so the first part needs no entry. A later call at index 6
        // records it as {0, 6} and opens {6, 0}.
        if (start == 0) return;
        submeshes_.push_back({0, start});
    } else {
        SubMesh& last = submeshes_.back();
        last.indexCount = start - last.firstIndex;
    }
    submeshes_.push_back({start, 0});
}

// Only geometry is taken over: the other builder's submesh ranges are ignored and its triangles
// join the current submesh. The transform must be invertible, since the inverse transpose keeps
// normals perpendicular under uneven scaling.
void MeshBuilder::Append(const MeshBuilder& other, const glm::mat4& transform) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (MeshVertex v : other.vertices_) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices_.push_back(v);
    }
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (std::size_t i = 0; i + 2 < other.indices_.size(); i += 3) {
        std::uint32_t a = other.indices_[i] + base, b = other.indices_[i + 1] + base, c = other.indices_[i + 2] + base;
        // A mirroring transform, such as scale (-1, 1, 1), reverses the winding; the swap turns
        // the triangle outward again.
        if (mirrored) std::swap(b, c);
        AddTriangle(a, b, c);
    }
}

void MeshBuilder::RecalculateNormals() {
    for (MeshVertex& v : vertices_) v.normal = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        MeshVertex& a = vertices_[indices_[i]];
        MeshVertex& b = vertices_[indices_[i + 1]];
        MeshVertex& c = vertices_[indices_[i + 2]];
        // Left unnormalized on purpose: its length is twice the area, so large triangles weigh
        // more in a shared vertex's normal.
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n, b.normal += n, c.normal += n;
    }
    for (MeshVertex& v : vertices_) {
        float len = glm::length(v.normal);
        v.normal = len > 1e-8f ? v.normal / len : glm::vec3(0, 1, 0);
    }
}

void MeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
    submeshes_.clear();
}

void MeshBuilder::BuildInto(Mesh& mesh) const {
    std::vector<SubMesh> subs = submeshes_;
    // Closes the open range on the copy, leaving the builder unchanged: {6, 0} with 18 indices
    // becomes {6, 12}.
    if (!subs.empty()) subs.back().indexCount = static_cast<std::uint32_t>(indices_.size()) - subs.back().firstIndex;
    mesh.SetGeometry(vertices_, indices_, std::move(subs));
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    BuildInto(*mesh);
    return mesh;
}

}  // namespace nova
