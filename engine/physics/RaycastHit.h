#pragma once
// What a ray or sphere cast found.
#include "engine/core/Math.h"

namespace nova {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0.0f};     // on the surface that was hit
    Vec3 normal{0.0f};    // surface normal there, unit length
    float distance = 0;   // how far the ray origin (or the sphere's centre) travelled
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any

    // The body's object when the collider belongs to a body, else the collider's object.
    GameObject* GameObjectHit() const;
};

}  // namespace nova
