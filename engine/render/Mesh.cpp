/*
 * Holds a triangle mesh on the CPU and mirrors it lazily into OpenGL buffers. SetGeometry filters
 * and replaces the arrays, then raises two flags: areaDirty_ makes the next SampleSurface rebuild
 * its area table, and dirty_ makes the next Bind upload. Sampling therefore needs no GL context,
 * while Bind does, as does destroying a mesh that has been uploaded. Later code indexes vertices_
 * unchecked because SetGeometry keeps only whole triangles with indices in range.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GpuState.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace nova {

// Clamps before scaling so that bright colours can't spill into the next channel, and adds 0.5 to
// round: 0.5 becomes 128.
std::uint32_t PackColor(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

glm::vec4 UnpackColor(std::uint32_t c) {
    return {float(c & 0xff) / 255.0f, float((c >> 8) & 0xff) / 255.0f, float((c >> 16) & 0xff) / 255.0f,
            float((c >> 24) & 0xff) / 255.0f};
}

// Starts at 1, so 0 is not handed out before the counter wraps; the atomic keeps ids distinct when
// meshes are created on several threads.
std::uint32_t Mesh::NextId() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

Mesh::~Mesh() {
    // GL may reuse a deleted name, so the state tracker is told to forget it before the name is
    // released.
    if (vao_) {
        Gpu().ForgetVertexArray(vao_);
        glDeleteVertexArrays(1, &vao_);
    }
    if (vbo_) {
        Gpu().ForgetBuffer(vbo_);
        glDeleteBuffers(1, &vbo_);
    }
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
                       std::vector<SubMesh> submeshes) {
    const auto n = static_cast<std::uint32_t>(vertices.size());
    std::size_t bad = 0;
    std::vector<std::uint32_t> clean;
    clean.reserve(indices.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) {
            ++bad;
            continue;
        }
        clean.insert(clean.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    if (bad || indices.size() % 3)
        Log::warning("Mesh '{}': dropped {} triangles with indices out of range or incomplete", name_,
                     bad + (indices.size() % 3 ? 1 : 0));
    vertices_ = std::move(vertices);
    indices_ = std::move(clean);
    submeshes_.clear();
    // Ranges refer to the list as passed in, so once a triangle inside it is dropped they no
    // longer line up and all are discarded. A leftover tail shifts nothing: of 7 indices 6 remain,
    // {0, 3} is kept and {3, 4} fails the size check.
    for (const SubMesh& s : submeshes)
        if (s.firstIndex + s.indexCount <= indices_.size() && !bad) submeshes_.push_back(s);
    if (submeshes_.empty()) submeshes_.push_back({0, static_cast<std::uint32_t>(indices_.size())});
    bounds_ = Bounds{};
    if (!vertices_.empty()) {
        // Starts from a real vertex so that the box doesn't stretch to the origin; vertices that
        // no triangle uses count too.
        bounds_.min = bounds_.max = vertices_[0].position;
        for (const MeshVertex& v : vertices_) {
            bounds_.min = glm::min(bounds_.min, v.position);
            bounds_.max = glm::max(bounds_.max, v.position);
        }
    }
    areaDirty_ = true;
    dirty_ = true;
}

// An index out of range yields a shared empty submesh, so callers get a valid reference with
// nothing to draw.
const SubMesh& Mesh::GetSubMesh(int i) const {
    static const SubMesh none;
    if (i < 0 || i >= SubMeshCount()) return none;
    return submeshes_[static_cast<std::size_t>(i)];
}

// Stores running sums, not single areas: triangles of area 1 and 3 give {1, 4}. The last entry is
// the total.
void Mesh::BuildAreaTable() const {
    areaTable_.clear();
    float total = 0;
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const glm::vec3& a = vertices_[indices_[t]].position;
        const glm::vec3& b = vertices_[indices_[t + 1]].position;
        const glm::vec3& c = vertices_[indices_[t + 2]].position;
        total += 0.5f * glm::length(glm::cross(b - a, c - a));
        areaTable_.push_back(total);
    }
    areaDirty_ = false;
}

bool Mesh::SampleSurface(float r0, float r1, float r2, glm::vec3& position, glm::vec3& normal) const {
    if (areaDirty_) BuildAreaTable();
    if (areaTable_.empty() || areaTable_.back() <= 0.0f) return false;
    float target = std::clamp(r0, 0.0f, 1.0f) * areaTable_.back();
    // The first sum that reaches the target picks the triangle, so larger ones are hit more often.
    // With {1, 4}, r0 = 0.5 gives target 2 and triangle 1.
    auto it = std::lower_bound(areaTable_.begin(), areaTable_.end(), target);
    std::size_t tri = std::min<std::size_t>(static_cast<std::size_t>(it - areaTable_.begin()), areaTable_.size() - 1);
    const MeshVertex& a = vertices_[indices_[tri * 3]];
    const MeshVertex& b = vertices_[indices_[tri * 3 + 1]];
    const MeshVertex& c = vertices_[indices_[tri * 3 + 2]];
    // Without the square root, points would crowd around corner a. The weights add up to 1: r1 =
    // 0.25 and r2 = 0.5 give 0.5, 0.25 and 0.25.
    float s = std::sqrt(std::clamp(r1, 0.0f, 1.0f));
    float u = 1 - s, v = s * (1 - r2), w = s * r2;
    position = a.position * u + b.position * v + c.position * w;
    glm::vec3 n = a.normal * u + b.normal * v + c.normal * w;
    float len = glm::length(n);
    // Opposed corner normals can cancel out, and dividing by that length would give NaN; up is
    // returned instead.
    normal = len > 1e-6f ? n / len : glm::vec3(0, 1, 0);
    return true;
}

bool Mesh::Bind() {
    if (dirty_) Upload();
    if (!vao_ || indices_.empty()) return false;
    Gpu().BindVertexArray(vao_);
    return true;
}

void Mesh::Upload() {
    // Cleared before the empty check, so an empty mesh isn't tried again until SetGeometry is next
    // called.
    dirty_ = false;
    if (vertices_.empty() || indices_.empty()) return;
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        if (!vao_) return;
        // The vertex array must be bound first because it records the index buffer and the
        // attribute setup; each attribute pointer also captures the array buffer bound at that
        // moment. Later uploads get the index buffer back just by binding the vertex array.
        Gpu().BindVertexArray(vao_);
        Gpu().BindArrayBuffer(vbo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(VertexSlot::Position);
        glVertexAttribPointer(VertexSlot::Position, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(VertexSlot::Normal);
        glVertexAttribPointer(VertexSlot::Normal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(VertexSlot::UV);
        glVertexAttribPointer(VertexSlot::UV, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glEnableVertexAttribArray(VertexSlot::Color);
        glVertexAttribPointer(VertexSlot::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        // The model matrix advances once per instance, not per vertex. No pointers are set for its
        // columns here, so they must be supplied before drawing.
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(VertexSlot::Model0 + i);
            glVertexAttribDivisor(VertexSlot::Model0 + i, 1);
        }
    } else {
        Gpu().BindVertexArray(vao_);
        Gpu().BindArrayBuffer(vbo_);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(MeshVertex)), vertices_.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    Gpu().Stats().bytesUploaded +=
        static_cast<std::int64_t>(vertices_.size() * sizeof(MeshVertex) + indices_.size() * sizeof(std::uint32_t));
}

}  // namespace nova
