#pragma once
// What the physics world keeps beside each Bullet collision object, reached
// through the object's user pointer: which body it belongs to and the layers
// it can meet, for the pair filter and the queries.
#include <cstdint>

namespace nova {

class Collider;
class Rigidbody;

struct PhysicsObjectInfo {
    enum class Kind : std::uint8_t { Body, Collider };
    Kind kind = Kind::Collider;
    Rigidbody* body = nullptr;      // the body itself, or the body a trigger follows
    Collider* collider = nullptr;   // the single collider of a Kind::Collider object
    std::uint32_t layerBits = 0;    // layers of the object's colliders
    std::uint32_t meetsBits = 0;    // layers those colliders meet in the matrix
    bool trigger = false;           // a trigger volume (no contact response)
    bool dynamicBody = false;       // belongs to a body that is not kinematic
};

}  // namespace nova
