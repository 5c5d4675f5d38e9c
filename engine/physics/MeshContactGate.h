#pragma once
// Spares Bullet's narrow phase for the pairs of a placed triangle mesh (the
// road, the walls) and a moving object while none of the mesh's triangles
// comes near that object. The broadphase keeps such pairs for the whole race
// (a track mesh's bounds hold every ship), and Bullet would walk the mesh's
// tree for every part of every ship in every step only to find nothing.
//
// A pair is passed over only when Bullet has seen it once already (so its
// algorithm and manifolds come when they would), it holds no contact point and the
// mesh's triangle grid has no triangle within reach of the object's bounds
// (grown well past Bullet's contact distances), so no contact it would have
// made is missed; the first step a triangle comes within reach, Bullet's own
// algorithm runs as before.
class btBroadphasePair;
class btCollisionDispatcher;
struct btDispatcherInfo;

namespace nova {

class MeshContactGate {
public:
    // Sets the dispatcher's near callback.
    static void Install(btCollisionDispatcher& dispatcher);

    // Whether the pair can be passed over this step.
    static bool Apart(const btBroadphasePair& pair);
    // Pairs passed over so far, by every world of the process.
    static unsigned long long PassedOver() { return passedOver_; }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    static inline unsigned long long passedOver_ = 0;
};

}  // namespace nova
