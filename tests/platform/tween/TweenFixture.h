#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/tween/CounterAnimator.h"
#include "platform/tween/TweenService.h"

namespace engine::testing {

constexpr float FRAME = 1.0f / 60.0f;

// A world with its tween service and one object, run frame by frame on the fixed clock.
class TweenTest : public ::testing::Test {
 protected:
  World world;
  TweenService& tw = world.GetService<TweenService>();
  GameObject* object = world.CreateObject("object");
  Transform& transform = object->transform();

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
  // Whole frames for `seconds` of game time (keep to multiples of a frame).
  void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
  float Now() const { return world.time().Now(); }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compared on the circle, so 359.99 and 0 agree.
inline void ExpectAngle(float actual, float expected, float tolerance = 1e-2f) {
  EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0.0f, tolerance) << actual << " vs " << expected;
}

}  // namespace engine::testing
