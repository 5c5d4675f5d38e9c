#pragma once
// Mix-in for components that react to contacts between solid colliders; the
// counterpart of TriggerHandler (same pairs, same enter/stay/exit rules). A
// contact counts only where the surfaces touch or penetrate (separation <= 0).
#include "engine/physics/Collision.h"

namespace nova {

class CollisionHandler {
public:
    virtual ~CollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace nova
