#include "engine/physics/DynamicsWorld.h"

#include "engine/physics/PhysicsObjectInfo.h"

namespace nova {

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        auto* info = static_cast<const PhysicsObjectInfo*>(o->getUserPointer());
        if (info && info->layerBits == 0 && info->meetsBits == 0) continue;  // meets nothing
        updateSingleAabb(o);
    }
}

}  // namespace nova
