#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {

// One live particle. Position and velocity are in world space, or in the system's local space
// when it simulates locally (ParticleSystem::WorldPosition converts for drawing).
struct Particle {
  Vector3 position;
  Vector3 velocity;
  Color color = Color::White();  // start colour times the colour over life, this frame
  float size = 1.0f;             // world units, this frame
  float rotation = 0.0f;         // degrees about the view axis, for drawing quads
  float angularVelocity = 0.0f;  // degrees per second
  float age = 0.0f;
  float lifetime = 1.0f;
  Color startColor = Color::White();
  float startSize = 1.0f;

  float NormalizedAge() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

}  // namespace engine
