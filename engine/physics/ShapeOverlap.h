#pragma once
// Whether two collision shapes overlap (touch or intersect), for trigger
// pairs, which need nothing more: no contact points, no penetration depth.
//
// The shapes are the ones Bullet's own contact tests see: a sphere is its
// centre grown by its radius, a capsule its segment grown by its radius, a
// box its inner box grown by its collision margin (edges rounded by that
// margin) when met by a sphere, and its full sharp box when met by another
// box. A capsule against a box is left to Bullet (Unknown): its iterative
// test and an exact one part ways within its tolerance at the surface.
class btCollisionShape;
class btTransform;

namespace nova {

class ShapeOverlap {
public:
    enum class Result { Apart, Overlapping, Unknown };

    // Unknown when either shape is not a sphere, capsule or box, and for a
    // capsule against a box.
    static Result Test(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                       const btTransform& poseB);
    // Whether the shape is one Test may decide, and whether it decides the pair.
    static bool Handles(const btCollisionShape& shape);
    static bool Decides(const btCollisionShape& a, const btCollisionShape& b);
};

}  // namespace nova
