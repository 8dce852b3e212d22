#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <vector>

namespace engine {

// The dynamics world, opened up just enough to tell the speculative manifolds of fast bodies
// (contacts that may happen next step) from real contacts, and to hand the solver only what it
// can move.
class SimulationWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  bool IsPredictive(const btPersistentManifold* manifold) const {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
      if (m_predictiveManifolds[i] == manifold) return true;
    return false;
  }
  bool HasPredictive() const { return m_predictiveManifolds.size() > 0; }

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  // One solve over every contact, as with islands left unsplit, given the rigid bodies alone.
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  // Every other object (a static collider, a trigger) is the solver's one fixed body whether
  // it is listed or not, and a store has hundreds of them: listing them cost a pass over all.
  std::vector<btCollisionObject*> rigidBodies_;
};

}  // namespace engine
