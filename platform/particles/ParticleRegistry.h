#pragma once

#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/render/RendererList.h"

namespace engine {

class World;

// Every particle system of a world, in creation order, for the front end to draw.
class ParticleRegistry {
 public:
  explicit ParticleRegistry(World& world);

  void Add(ParticleSystem& system) { systems_.Add(system); }
  void Remove(ParticleSystem& system) { systems_.Remove(system); }
  const std::vector<ParticleSystem*>& Systems() { return systems_.Items(); }

 private:
  RendererList<ParticleSystem> systems_;
};

}  // namespace engine
