#include "engine/physics/DynamicsWorld.h"

#include "engine/physics/PhysicsObjectInfo.h"

namespace nova {
namespace {

bool MeetsNothing(const btCollisionObject& o) {
    auto* info = static_cast<const PhysicsObjectInfo*>(o.getUserPointer());
    return info && info->layerBits == 0 && info->meetsBits == 0;
}

}  // namespace

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        if (MeetsNothing(*o)) continue;
        updateSingleAabb(o);
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        body->applyDamping(timeStep);
        // The predicted pose only widens the bounds refreshed next, which a
        // body that meets nothing does not have; integrating sets it anew.
        if (MeetsNothing(*body)) continue;
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
}

bool DynamicsWorld::NeedsSolver() {
    if (m_constraints.size() > 0 || m_predictiveManifolds.size() > 0) return true;
    btDispatcher* dispatcher = m_dispatcher1;
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
        if (dispatcher->getManifoldByIndexInternal(m)->getNumContacts() > 0) return true;
    // Bodies with other gyroscopic models, and sleeping bodies (which share
    // an island with awake ones whenever their bounds meet), go through
    // Bullet's solver.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.getFlags() & (BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD)) return true;
        if (!body.isStaticOrKinematicObject() && !body.isActive()) return true;
    }
    return false;
}

void DynamicsWorld::calculateSimulationIslands() {
    solve_ = NeedsSolver();
    if (solve_) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    if (solve_)
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    else
        MoveFreeBodies(solverInfo);
}

void DynamicsWorld::MoveFreeBodies(const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    const btVector3 zero(0.f, 0.f, 0.f);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        // As the solver sets up a body ...
        const btVector3 forceImpulse = body->getTotalForce() * body->getInvMass() * dt;
        btVector3 torqueImpulse = body->getTotalTorque() * body->getInvInertiaTensorWorld() * dt;
        // (A body that does not turn gets a zero gyroscopic impulse, which
        // leaves the sum below as it is: skipped.)
        btVector3 angular = body->getAngularVelocity();
        const bool turning = angular.x() != 0 || angular.y() != 0 || angular.z() != 0;
        if (turning && body->getInvMass() && (body->getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY))
            torqueImpulse += body->computeGyroscopicImpulseImplicit_Body(dt);
        // ... and writes it back with no contact having changed it.
        btVector3 linear = body->getLinearVelocity();
        linear += zero;
        angular += zero;
        body->setLinearVelocity(linear + forceImpulse);
        body->setAngularVelocity(angular + torqueImpulse);
        if (info.m_splitImpulse) body->setWorldTransform(body->getWorldTransform());  // unmoved, as the solver's
        body->setCompanionId(-1);
    }
}

}  // namespace nova
