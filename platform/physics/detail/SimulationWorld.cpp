#include "platform/physics/detail/SimulationWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/ConstraintSolver/btConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace engine {

void SimulationWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  rigidBodies_.push_back(body);
}

void SimulationWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  rigidBodies_.push_back(body);
}

void SimulationWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  rigidBodies_.erase(std::remove(rigidBodies_.begin(), rigidBodies_.end(), body), rigidBodies_.end());
}

void SimulationWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  // Joints, or islands solved one by one, take the general way.
  if (m_constraints.size() > 0 || getSimulationIslandManager()->getSplitIslands()) {
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    return;
  }
  // The general way's steps for one unsplit island: the islands are still built (they wake
  // and put to sleep), every manifold goes to one solve, and a last, empty solve closes it. The
  // solver numbers its bodies in the order it meets them; none of its sums depends on that.
  btDispatcher* dispatcher = getDispatcher();
  m_constraintSolver->prepareSolve(getNumCollisionObjects(), dispatcher->getNumManifolds());
  m_islandManager->buildIslands(dispatcher, this);
  btCollisionObject** bodies = rigidBodies_.empty() ? nullptr : rigidBodies_.data();
  m_constraintSolver->solveGroup(bodies, static_cast<int>(rigidBodies_.size()), dispatcher->getInternalManifoldPointer(),
                                 dispatcher->getNumManifolds(), nullptr, 0, solverInfo, getDebugDrawer(), dispatcher);
  m_constraintSolver->solveGroup(nullptr, 0, nullptr, 0, nullptr, 0, solverInfo, getDebugDrawer(), dispatcher);
  m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

}  // namespace engine
