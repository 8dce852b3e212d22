#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine {

// The dynamics world, opened up just enough to tell the speculative manifolds of fast bodies
// (contacts that may happen next step) from real contacts.
class SimulationWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  bool IsPredictive(const btPersistentManifold* manifold) const {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
      if (m_predictiveManifolds[i] == manifold) return true;
    return false;
  }
  bool HasPredictive() const { return m_predictiveManifolds.size() > 0; }
};

}  // namespace engine
