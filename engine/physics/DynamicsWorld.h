#pragma once
// Bullet's dynamics world with the work a hover race does not need left out,
// each change leaving the simulation exactly as Bullet's own step would:
// - The bounds refresh passes over objects that can meet nothing: a body
//   without solid parts (a shot is a body carrying only a trigger) has no
//   layers, so no pair can ever form with it, yet Bullet would move its
//   broadphase proxy every step, and a fast one leaves its fattened box every
//   step and is tested against both trees. Its proxy keeps its last bounds,
//   which no query or pair looks at; it is refreshed again once the body has a
//   part (the body rejoins the world then).
// - Such a body's predicted pose (which only widens the bounds) is not
//   worked out before the collision pass either.
// - Predictive contacts are made only when a body has Bullet's own motion
//   threshold (ours are swept by PhysicsWorld); otherwise only the hit
//   fractions are reset, which is all Bullet's pass would do.
// - A step without a single contact point and without joints (most steps:
//   the ships hover on their rays) builds no islands and runs no solver: the
//   solver would only add each free body's force and torque impulses and its
//   gyroscopic impulse to its velocities, which is done here with Bullet's own
//   arithmetic in the same order.
#include <btBulletDynamicsCommon.h>

namespace nova {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;

private:
    // Whether this step's contacts or joints need the solver.
    bool NeedsSolver();
    // What the solver does to bodies that touch nothing.
    void MoveFreeBodies(const btContactSolverInfo& solverInfo);

    bool solve_ = true;
};

}  // namespace nova
