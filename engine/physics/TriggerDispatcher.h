#pragma once
// Bullet's collision dispatcher with trigger pairs decided by our own
// overlap test (ShapeOverlap). A trigger needs only "overlapping or not", but
// Bullet would build a contact manifold for it and, for a volume that holds
// another shape deep inside (a computer ship's fire sight around the other
// ships), run its penetration-depth solver every step. Pairs with a shape the
// test does not know (meshes, hulls) go to Bullet as before; solid pairs
// always do.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace nova {

class ContactTracker;

class TriggerDispatcher final : public btCollisionDispatcher {
public:
    TriggerDispatcher(btCollisionConfiguration* configuration, ContactTracker& tracker);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // Tests the trigger pair itself and reports overlapping colliders to the
    // tracker; false when a shape is one left to Bullet.
    bool DecideTriggerPair(btBroadphasePair& pair, const btCollisionObject& o0, const btCollisionObject& o1);

    ContactTracker& tracker_;
};

}  // namespace nova
