/*
 * Maps a tween's progress to a point on an ease curve, with one switch picking the formula. Short
 * formulas stand in the switch, while bounce, elastic, back and the higher in-out powers use
 * helpers. Several curves are built from a partner by mirroring, 1 - f(1 - t), or by joining two
 * half-height curves at t = 0.5. Only the elastic and back families read EaseParams.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

constexpr float HALF_PI = Mathf::PI * 0.5f;
constexpr float TWO_PI = Mathf::PI * 2.0f;

// Four parabolas of equal steepness whose joints meet at height 1. As n is d squared, the first
// reaches 1 at t = 1 / d; at t = 2 / d the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1 as
// well.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The elastic swing's phase offset: with amplitude 1 the swing starts a quarter period in.
float ElasticShift(float amplitude, float period) {
  // The shift makes amplitude * sin(shift * TWO_PI / period) equal 1, which lets the curve meet
  // its end values. Amplitude 2 gives asin(0.5), a twelfth of a period. asin needs an argument of
  // at most 1, hence the separate branch.
  return amplitude <= 1.0f ? period / 4.0f : period / TWO_PI * std::asin(1.0f / amplitude);
}

float InElastic(float t, const EaseParams& p) {
  // The ends are returned exactly, because the exponential is still 2^-10 at t = 0 and not zero.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float period = p.period > 0.0f ? p.period : 0.3f;
  float a = p.amplitude < 1.0f ? 1.0f : p.amplitude;
  float s = ElasticShift(a, period);
  // Time now runs from -1 to 0, so the growth factor 2^(10t) ends at 1.
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TWO_PI / period));
}

float OutElastic(float t, const EaseParams& p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float period = p.period > 0.0f ? p.period : 0.3f;
  float a = p.amplitude < 1.0f ? 1.0f : p.amplitude;
  float s = ElasticShift(a, period);
  // The swing dies out around 1. At t = 0 the sine is -1 / a, so the product is -1 and the curve
  // starts at 0.
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TWO_PI / period) + 1.0f;
}

float InOutElastic(float t, const EaseParams& p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  float period = p.period > 0.0f ? p.period : 0.45f;
  float a = p.amplitude < 1.0f ? 1.0f : p.amplitude;
  float s = ElasticShift(a, period);
  // Time runs -1..1 over the whole curve: the in half below 0, the out half above.
  t = t * 2.0f - 1.0f;
  float wave = a * std::sin((t - s) * TWO_PI / period);
  // Both halves give 0.5 at t = 0, where wave is -1, so the curve has no step in the middle.
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
  return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// Negative while t < s / (s + 1), which is up to about 0.63 with the default overshoot.
float InBack(float t, float s) { return t * t * ((s + 1.0f) * t - s); }

float InOutBack(float t, float s) {
  // Each half is drawn at half height, which would halve the dip; the larger s brings it back to
  // about 0.1 for the default overshoot.
  s *= 1.525f;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

// The factor makes the first half reach 0.5 at t = 0.5, where the second begins. With power 3, t =
// 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.75 gives the mirrored 0.9375.
float InOutPower(float t, float power) {
  if (t < 0.5f) return std::pow(2.0f, power - 1.0f) * std::pow(t, power);
  return 1.0f - std::pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t, const EaseParams& p) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine: return std::sin(t * HALF_PI);
    case Ease::InOutSine: return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = 1.0f - t; return 1.0f - u * u * u; }
    case Ease::InOutCubic: return InOutPower(t, 3.0f);
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = 1.0f - t; return 1.0f - u * u * u * u; }
    case Ease::InOutQuart: return InOutPower(t, 4.0f);
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = 1.0f - t; return 1.0f - u * u * u * u * u; }
    case Ease::InOutQuint: return InOutPower(t, 5.0f);
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // fmax keeps the root's argument from going negative when t lands slightly past 1.
    case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                      : (std::sqrt(std::fmax(0.0f, 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f))) + 1.0f) / 2.0f;
    case Ease::InElastic: return InElastic(t, p);
    case Ease::OutElastic: return OutElastic(t, p);
    case Ease::InOutElastic: return InOutElastic(t, p);
    case Ease::InBack: return InBack(t, p.overshoot);
    case Ease::OutBack: return 1.0f - InBack(1.0f - t, p.overshoot);
    case Ease::InOutBack: return InOutBack(t, p.overshoot);
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only with a value that is not one of the enumerators; it is then treated as linear.
  return t;
}

}  // namespace engine
