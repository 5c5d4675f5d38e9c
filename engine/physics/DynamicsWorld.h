#pragma once
// Bullet's dynamics world, with the bounds refresh passing over objects that
// can meet nothing: a body without solid parts (a shot is a body carrying only
// a trigger) has no layers, so no pair can ever form with it, yet Bullet would
// move its broadphase proxy every step, and a fast one leaves its fattened box
// every step and is tested against both trees. Its proxy keeps its last bounds,
// which no query or pair looks at; it is refreshed again once the body has a
// part (the body rejoins the world then).
#include <btBulletDynamicsCommon.h>

namespace nova {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

}  // namespace nova
