#pragma once
// Whether two collision shapes overlap (touch or intersect), for trigger
// pairs, which need nothing more: no contact points, no penetration depth.
//
// The shapes are the ones Bullet's own contact tests see: a sphere is its
// centre grown by its radius, a capsule its segment grown by its radius, a
// box its inner box grown by its collision margin (edges rounded by that
// margin) when met by a sphere or a capsule, and its full sharp box when met
// by another box. Spheres, capsules and a sphere against a box are decided in
// closed form; a capsule against a box by GJK's distance between the cores
// (no penetration depth), which can part from Bullet's own answer only within
// its tolerance at the surface.
class btCollisionShape;
class btTransform;

namespace nova {

class ShapeOverlap {
public:
    enum class Result { Apart, Overlapping, Unknown };

    // Unknown when either shape is not a sphere, capsule or box.
    static Result Test(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                       const btTransform& poseB);
    // Whether the shape is one Test decides.
    static bool Handles(const btCollisionShape& shape);
};

}  // namespace nova
