/*
 * Builds simple meshes by pushing vertices and triangles into a MeshBuilder. The Add functions
 * append to whatever the builder already holds, offsetting their indices by the vertex count at
 * entry. The functions that return a Mesh start with an empty builder, fill it and call Build with
 * a name. Ship adds ellipsoids straight to its hull, then appends boxes and cylinders from
 * separate builders through matrices.
 */
#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace nova {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void Primitives::AddBox(MeshBuilder& b, const glm::vec3& c, const glm::vec3& size) {
    glm::vec3 h = size * 0.5f;
    // The last two arguments are half sizes, across the face and along its up vector. The x faces
    // pass h.z because z runs across them; the y faces take z as up since y is their normal.
    b.AddFace(c + glm::vec3(0, 0, -h.z), {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    b.AddFace(c + glm::vec3(0, 0, h.z), {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    b.AddFace(c + glm::vec3(-h.x, 0, 0), {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    b.AddFace(c + glm::vec3(h.x, 0, 0), {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    b.AddFace(c + glm::vec3(0, h.y, 0), {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    b.AddFace(c + glm::vec3(0, -h.y, 0), {0, -1, 0}, {0, 0, -1}, h.x, h.z);
}

void Primitives::AddSphere(MeshBuilder& b, const glm::vec3& c, const glm::vec3& radii, int segments, int rings) {
    segments = std::max(segments, 3);
    // With fewer than 2 rings the loops below would add no triangles, because they skip one at
    // each pole.
    rings = std::max(rings, 2);
    auto base = static_cast<std::uint32_t>(b.VertexCount());
    for (int r = 0; r <= rings; ++r) {
        float v = float(r) / rings;
        float phi = v * kPi;
        // Runs one step past the last segment: the seam positions exist twice, with u = 0 and u =
        // 1, so the texture does not run backwards across the final strip.
        for (int s = 0; s <= segments; ++s) {
            float u = float(s) / segments;
            float theta = u * 2 * kPi;
            glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
            glm::vec3 p = c + n * radii;
            // On an ellipsoid the normal is not the direction from the centre; dividing by the
            // radii tilts it towards the short axes. The floor avoids division by a zero radius.
            glm::vec3 nn = glm::normalize(n / glm::max(radii, glm::vec3(1e-6f)));
            b.AddVertex(p, nn, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t i0 = base + r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
            glm::vec3 out = b.Vertices()[i0].position + b.Vertices()[i3].position - 2.0f * c;
            // On the first row i0 and i1 are both the bottom pole, and on the last row i2 and i3
            // are both the top pole, so the triangle without area is left out.
            if (r > 0) b.AddTriangleFacing(i0, i1, i3, out);
            if (r < rings - 1) b.AddTriangleFacing(i0, i3, i2, out);
        }
}

void Primitives::AddCylinder(MeshBuilder& b, float rb, float rt, float height, int segments, bool caps) {
    segments = std::max(segments, 3);
    float hy = height * 0.5f;
    auto base = static_cast<std::uint32_t>(b.VertexCount());
    // Upward tilt of the side normal. With rb 0.5, rt 0 and height 1 it is 0.5, and (1, 0.5) is at
    // right angles to the side's direction (-0.5, 1).
    float slope = (rb - rt) / std::max(height, 1e-6f);
    for (int s = 0; s <= segments; ++s) {
        float u = float(s) / segments;
        float th = u * 2 * kPi;
        glm::vec3 dir(std::cos(th), 0, std::sin(th));
        glm::vec3 n = glm::normalize(dir + glm::vec3(0, slope, 0));
        b.AddVertex(dir * rb + glm::vec3(0, -hy, 0), n, {u, 0});
        b.AddVertex(dir * rt + glm::vec3(0, hy, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices come in bottom, top pairs: a and bb share one angle, c and d the next. With rt
        // = 0, bb and d meet at the tip, so the second triangle is dropped.
        std::uint32_t a = base + s * 2, bb = a + 1, c = a + 2, d = a + 3;
        glm::vec3 out = b.Vertices()[a].normal + b.Vertices()[c].normal;
        b.AddTriangleFacing(a, c, d, out);
        if (rt > 0) b.AddTriangleFacing(a, d, bb, out);
    }
    if (!caps) return;
    for (int side = 0; side < 2; ++side) {
        float r = side ? rt : rb;
        if (r <= 0) continue;
        float y = side ? hy : -hy;
        glm::vec3 n(0, side ? 1.0f : -1.0f, 0);
        // A cap cannot reuse the side's vertices: its normal is straight up or down and its
        // texture coordinates map a disc.
        std::uint32_t centre = b.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
        auto ring = static_cast<std::uint32_t>(b.VertexCount());
        for (int s = 0; s <= segments; ++s) {
            float th = float(s) / segments * 2 * kPi;
            b.AddVertex({std::cos(th) * r, y, std::sin(th) * r}, n,
                        {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)});
        }
        for (int s = 0; s < segments; ++s) b.AddTriangleFacing(centre, ring + s, ring + s + 1, n);
    }
}

std::shared_ptr<Mesh> Primitives::Box(const glm::vec3& size) {
    MeshBuilder b;
    AddBox(b, glm::vec3(0.0f), size);
    return b.Build("Box");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    AddSphere(b, glm::vec3(0.0f), glm::vec3(radius), segments, rings);
    return b.Build("Sphere");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float length, int dx, int dz, const glm::vec2& tiles) {
    dx = std::max(dx, 1);
    dz = std::max(dz, 1);
    MeshBuilder b;
    for (int z = 0; z <= dz; ++z)
        for (int x = 0; x <= dx; ++x) {
            float u = float(x) / dx, v = float(z) / dz;
            b.AddVertex({(u - 0.5f) * width, 0, (v - 0.5f) * length}, {0, 1, 0}, {u * tiles.x, v * tiles.y});
        }
    for (int z = 0; z < dz; ++z)
        for (int x = 0; x < dx; ++x) {
            // Rows hold dx + 1 vertices. With dx = 2, the cell x = 1, z = 1 has corners 4, 5, 7
            // and 8.
            auto i0 = static_cast<std::uint32_t>(z * (dx + 1) + x);
            std::uint32_t i1 = i0 + 1, i2 = i0 + dx + 1, i3 = i2 + 1;
            b.AddTriangleFacing(i0, i1, i3, {0, 1, 0});
            b.AddTriangleFacing(i0, i3, i2, {0, 1, 0});
        }
    return b.Build("Plane");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float rb, float rt, float height, int segments, bool caps) {
    MeshBuilder b;
    AddCylinder(b, rb, rt, height, segments, caps);
    return b.Build(rt <= 0 ? "Cone" : "Cylinder");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    return Cylinder(radius, 0.0f, height, segments, true);
}

std::shared_ptr<Mesh> Primitives::Quad(float size) {
    MeshBuilder b;
    b.AddFace(glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, size * 0.5f, size * 0.5f);
    return b.Build("Quad");
}

std::shared_ptr<Mesh> Primitives::Ship() {
    MeshBuilder hull;
    // Fuselage: a stretched sphere; cockpit bubble; wings as flat boxes; engine pods as cylinders.
    hull.SetColor({0.85f, 0.88f, 0.95f, 1});
    AddSphere(hull, {0, 0, 0}, {0.55f, 0.32f, 1.6f}, 20, 12);
    hull.SetColor({0.2f, 0.55f, 0.95f, 1});
    AddSphere(hull, {0, 0.22f, 0.35f}, {0.28f, 0.2f, 0.55f}, 16, 10);
    MeshBuilder wing;
    wing.SetColor({0.9f, 0.3f, 0.15f, 1});
    AddBox(wing, {0, 0, 0}, {1.5f, 0.08f, 0.9f});
    // Each matrix turns the wing about its own centre, then moves it. Opposite angles mirror the
    // pair: both outer ends drop by about 0.75 * sin(0.12) = 0.09.
    hull.Append(wing, glm::rotate(glm::translate(glm::mat4(1.0f), {0.95f, -0.05f, -0.35f}), -0.12f, {0, 0, 1}));
    hull.Append(wing, glm::rotate(glm::translate(glm::mat4(1.0f), {-0.95f, -0.05f, -0.35f}), 0.12f, {0, 0, 1}));
    MeshBuilder pod;
    pod.SetColor({0.35f, 0.36f, 0.42f, 1});
    AddCylinder(pod, 0.2f, 0.16f, 1.1f, 14, true);
    // A quarter turn about x takes the cylinder's +y end to +z, so the narrower 0.16 end points to
    // the nose.
    glm::mat4 podTilt = glm::rotate(glm::mat4(1.0f), kPi * 0.5f, {1, 0, 0});
    hull.Append(pod, glm::translate(glm::mat4(1.0f), {0.55f, -0.1f, -1.0f}) * podTilt);
    hull.Append(pod, glm::translate(glm::mat4(1.0f), {-0.55f, -0.1f, -1.0f}) * podTilt);
    MeshBuilder fin;
    fin.SetColor({0.9f, 0.3f, 0.15f, 1});
    AddBox(fin, {0, 0, 0}, {0.06f, 0.5f, 0.6f});
    hull.Append(fin, glm::translate(glm::mat4(1.0f), {0, 0.35f, -1.1f}));
    return hull.Build("Ship");
}

}  // namespace nova
