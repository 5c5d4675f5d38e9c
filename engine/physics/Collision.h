#pragma once
// A contact between two solid colliders, as one side's handler sees it.
#include "engine/core/Math.h"

#include <array>
#include <span>

namespace nova {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};       // midway between the two surfaces
    Vec3 normal{0.0f};      // from the other collider towards this one
    float separation = 0;   // zero or negative (penetration depth)
};

class Collision {
public:
    static constexpr int kMaxContacts = 8;

    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if any
    GameObject* gameObject = nullptr;   // the other body's object, else the other collider's object
    Vec3 relativeVelocity{0.0f};        // this body's velocity minus the other's
    int contactCount = 0;               // zero for exits
    std::array<ContactPoint, kMaxContacts> contacts{};

    std::span<const ContactPoint> Contacts() const {
        return {contacts.data(), static_cast<std::size_t>(contactCount)};
    }
};

}  // namespace nova
