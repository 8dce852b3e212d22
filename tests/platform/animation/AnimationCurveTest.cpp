#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"

using namespace engine;

TEST(AnimationCurve, PassesThroughKeysAndHoldsOutsideThem) {
  for (bool smooth : {false, true}) {
    AnimationCurve curve({{0, 1}, {0.5f, 3}, {1, 2}}, smooth);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 2);
  }
  EXPECT_FLOAT_EQ(AnimationCurve({{0, 0}, {1, 10}}, false).Evaluate(0.25f), 2.5f);
  EXPECT_FLOAT_EQ(AnimationCurve({{0.3f, 4}}, true).Evaluate(0.9f), 4);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.2f), 0);
}

TEST(AnimationCurve, SmoothSwingKeepsMovingThroughItsMiddleKeyAndItsLoopSeam) {
  // A pendulum 30 → 0 → -30 → 0 → 30 over one second.
  AnimationCurve swing({{0, 30}, {0.25f, 0}, {0.5f, -30}, {0.75f, 0}, {1, 30}}, true, 1.0f);
  // Through the middle key it still moves (Catmull-Rom), unlike an ease that stops at keys.
  EXPECT_LT(swing.Evaluate(0.26f), -0.5f);
  EXPECT_GT(swing.Evaluate(0.24f), 0.5f);
  // At the seam it turns around smoothly: the values on both sides match.
  EXPECT_NEAR(swing.Evaluate(0.99f), swing.Evaluate(0.01f), 0.05f);
  EXPECT_FLOAT_EQ(swing.keys().front().tangent, 0.0f);

  // A ramp that does not come back (a full turn) gets no wrapped tangent.
  AnimationCurve turn({{0, 0}, {0.5f, 180}, {1, 360}}, true, 1.0f);
  EXPECT_GT(turn.keys().front().tangent, 0.0f);
}
