#pragma once
// Modelling helpers for the ship hulls: lofted bodies and engine barrels
// (smooth shaded), wing slabs, fins and boxes (flat, crisp edges), into three parts (painted hull,
// glowing parts, canopy) that become the submeshes of one mesh.
#include "engine/render/MeshBuilder.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace nova {

class ShipSculptor {
public:
    enum Part { Hull = 0, Glow = 1, Canopy = 2 };

    struct Ring {
        float z = 0;
        float centerY = 0;
        float halfWidth = 0.1f;
        float halfHeight = 0.1f;
        float bellyScale = 1.0f;  // below the centre the ring is this much flatter
    };
    struct WingPoint {
        float x, z, halfThickness;
    };

    // A body through rings of `sides` points (an even number), capped at both ends.
    void Loft(Part part, const std::vector<Ring>& rings, int sides, glm::vec4 top, glm::vec4 belly, float roundness = 2.5f);
    // A wing from an outline in the xz plane (convex, either winding) at height y;
    // `mirror` adds the copy at -x. rise: extra height per metre of |x| (dihedral).
    void Wing(Part part, const std::vector<WingPoint>& outline, float y, glm::vec4 top, glm::vec4 bottom, bool mirror,
              float rise = 0.0f);
    // A vertical fin from an outline in the zy plane at x.
    void Fin(Part part, const std::vector<glm::vec2>& outlineZY, float x, float halfThickness, glm::vec4 colour,
             bool mirror);
    // A barrel along z, from radius r0 at z0 to r1 at z1.
    void Barrel(Part part, glm::vec3 axisPoint, float z0, float z1, float r0, float r1, int segments, glm::vec4 colour,
                bool mirror);
    void Box(Part part, glm::vec3 center, glm::vec3 size, glm::vec4 colour, bool mirror);
    // A glowing disc facing -z (an engine nozzle).
    void Nozzle(glm::vec3 center, float radius, int segments, glm::vec4 colour, bool mirror);

    std::shared_ptr<Mesh> Build(const std::string& name) const;

private:
    void Tri(Part part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward, glm::vec4 colour);
    void Quad(Part part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward, glm::vec4 colour);
    MeshBuilder parts_[3];
};

}  // namespace nova
