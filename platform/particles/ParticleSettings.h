#pragma once

#include "platform/math/Color.h"

namespace engine {

// A value drawn uniformly between min and max for each particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr bool operator==(const FloatRange&) const = default;
};

// A number of particles emitted at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

// A stop of a gradient over a particle's life (time 0 born, 1 dead).
struct ColorKey {
  float time = 0.0f;
  Color color = Color::White();
};

struct FloatKey {
  float time = 0.0f;
  float value = 1.0f;
};

enum class ParticleShape {
  Cone,    // from a disc of `radius` at the object, spreading up to `angle` around its +y axis
  Sphere,  // from inside a ball of `radius`, straight outwards
};

enum class ParticleSpace {
  World,  // particles stay where they were born when the emitter moves (confetti, bursts)
  Local,  // particles move with the emitter
};

}  // namespace engine
