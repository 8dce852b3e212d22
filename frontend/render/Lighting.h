#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace frontend {

// The look of the shop's world: one warm sun from the upper left behind the camera, a cool sky
// ambient from above and a warm bounce from the floor, a pale sky and soft blue shadows.
struct Lighting {
  engine::Vector3 sunDirection = engine::Vector3{-0.45f, 0.8f, -0.4f}.Normalized();  // towards the sun
  engine::Color sunColor{0.52f, 0.5f, 0.45f};
  engine::Color skyAmbient{0.6f, 0.61f, 0.66f};
  engine::Color groundAmbient{0.5f, 0.46f, 0.43f};
  engine::Color skyTop{0.47f, 0.71f, 0.93f};
  engine::Color skyHorizon{0.83f, 0.92f, 0.98f};
  engine::Color shadowColor{0.22f, 0.24f, 0.34f};
  float shadowStrength = 0.5f;
  float hazeStart = 40.0f, hazeEnd = 120.0f;
};

}  // namespace frontend
