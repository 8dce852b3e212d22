#include "platform/particles/ParticleRegistry.h"

namespace engine {

ParticleRegistry::ParticleRegistry(World& /*world*/) {}

}  // namespace engine
