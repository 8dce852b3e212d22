#pragma once

namespace engine {

class ComponentRegistry;

// Makes ParticleSystem, its records (FloatRange, ParticleBurst, ColorKey, FloatKey) and its
// enums (ParticleShape, ParticleSpace) known to data files, with the fields' own names.
void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace engine
