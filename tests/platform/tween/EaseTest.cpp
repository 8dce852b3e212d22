/*
 * Checks EvaluateEase from four sides: sampled values against a table, the two endpoints, the
 * symmetry of the in-out curves, and the effect of EaseParams. The curves are pure input-to-output
 * calls, so no clock or fixture is involved and the tests share just the constant tables. TABLE
 * drives the value check, while ALL drives the endpoint check. The two lists are written by hand
 * and are independent of each other.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

using namespace engine;

namespace {

struct EasePoint {
  Ease ease;
  float t;
  float value;
};

// Published values of the standard curves.
constexpr EasePoint TABLE[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.29289322f},      {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},  {Ease::InOutSine, 0.75f, 0.85355339f},
    {Ease::InQuad, 0.5f, 0.25f},            {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},        {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},       {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},         {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},     {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},        {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},        {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},   {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},        {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.75f, 0.984375f},    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},     {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InBack, 0.5f, -0.0876975f},      {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},  {Ease::InOutBack, 0.75f, 1.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119694f}, {Ease::InOutElastic, 0.75f, 0.9880306f},
    {Ease::InBounce, 0.5f, 0.234375f},      {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.25f, 0.47265625f},  {Ease::OutBounce, 0.9f, 0.988125f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, {Ease::InOutBounce, 0.75f, 0.8828125f},
};

// Kept by hand: a curve added to Ease gets its endpoints checked once it is listed here, and its
// shape checked once it has rows in TABLE.
constexpr Ease ALL[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,    Ease::InOutBack,    Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(Ease, CurvesMatchTheirPublishedValues) {
  // The streamed text names the failing row by its enum number and time, since one loop covers the
  // whole table.
  for (const EasePoint& p : TABLE)
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.value, 2e-6f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : ALL) {
    // Exact endpoints matter because a tween that ends on 0.9999 would leave its target visibly
    // short of the requested value.
    EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-6f) << static_cast<int>(e);
    EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
  }
}

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
    EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-6f) << static_cast<int>(e);
    // Point symmetry means f(t) + f(1 - t) = 1: InOutQuad gives 0.18 at 0.3 and 0.82 at 0.7. The
    // tolerance is wider than at the middle because the errors of two evaluations and of 1 - t add
    // up.
    for (float t : {0.1f, 0.3f, 0.45f})
      EXPECT_NEAR(EvaluateEase(e, t) + EvaluateEase(e, 1.0f - t), 1.0f, 1e-5f) << static_cast<int>(e) << " at " << t;
  }
}

TEST(Ease, BackOvershootAndElasticShapeFollowTheirParameters) {
  EaseParams strong;
  strong.overshoot = 3.0f;
  // A larger overshoot must dip further below zero. With the usual (s + 1)t³ - s·t², t = 0.3 gives
  // -0.162 for s = 3 and about -0.080 for the default that the table implies.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, strong), EvaluateEase(Ease::InBack, 0.3f));
  EaseParams slow;
  slow.period = 0.6f;
  EXPECT_NE(EvaluateEase(Ease::OutElastic, 0.3f, slow), EvaluateEase(Ease::OutElastic, 0.3f));
  // Changing the period may alter the swings but must not move the end of the curve.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 1.0f, slow), 1.0f, 1e-6f);
}
