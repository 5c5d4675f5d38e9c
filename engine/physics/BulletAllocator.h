#pragma once
// Routes Bullet's memory through a recycling pool. Bullet allocates small
// blocks whenever a body starts to overlap something new (collision algorithm
// tables, manifold arrays) and frees them when the overlap ends; the pool keeps
// freed blocks in per-size free lists and hands them out again, so once the
// working set is reached a physics step never reaches the heap. New blocks come
// from operator new. Installed by the first PhysicsWorld, before Bullet has
// allocated anything, and kept for the life of the process.
#include <cstddef>

struct btDefaultCollisionConstructionInfo;

namespace nova {

class BulletAllocator {
public:
    static void Install();
    // Bullet's own pools of contact manifolds and collision algorithms, sized
    // for a race (its defaults hold 4,096 of each, 4.3 MiB, where a race of 16
    // ships meets about 60 manifolds and 120 algorithms at once). When a pool
    // runs out Bullet takes further blocks from the allocator above.
    static btDefaultCollisionConstructionInfo PoolSizes();
    static bool Installed();
    // Blocks taken from the heap so far (for tests and statistics).
    static std::size_t HeapBlocks();
};

}  // namespace nova
