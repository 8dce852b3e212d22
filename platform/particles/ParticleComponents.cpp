/*
 * Describes the particle system's settings to the reflection registry, pairing the name used in
 * data files with a pointer to the member it fills. The small records and the enums come first,
 * then the component whose fields are made of them. Only settings are listed: running state such
 * as the clock and the live particles stays out of data files.
 */
#include "platform/particles/ParticleComponents.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {

// A setting added to one of these types stays unknown to data files until it gets a Field line
// here. The string is the name data files use, so it has to stay as it is for existing files to
// match, even if the member is renamed.
void RegisterParticleComponents(ComponentRegistry& registry) {
  registry.RegisterStruct<FloatRange>("FloatRange").Field("min", &FloatRange::min).Field("max", &FloatRange::max);
  registry.RegisterStruct<ParticleBurst>("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count);
  registry.RegisterStruct<ColorKey>("ColorKey").Field("time", &ColorKey::time).Field("color", &ColorKey::color);
  registry.RegisterStruct<FloatKey>("FloatKey").Field("time", &FloatKey::time).Field("value", &FloatKey::value);
  // Enumerators are paired with their names by hand, so a new shape or space needs its own pair.
  registry.RegisterEnum<ParticleShape>("ParticleShape", {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}});
  registry.RegisterEnum<ParticleSpace>("ParticleSpace", {{"World", ParticleSpace::World}, {"Local", ParticleSpace::Local}});

  registry.Register<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("angularVelocity", &ParticleSystem::angularVelocity)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("startColorChoices", &ParticleSystem::startColorChoices)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("angle", &ParticleSystem::angle)
      .Field("radius", &ParticleSystem::radius)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
      .Field("sprite", &ParticleSystem::sprite);
}

}  // namespace engine
