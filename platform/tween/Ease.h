#pragma once

#include <cstdint>

namespace engine {

// The standard published ease curves (in, out and in-out of each family).
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Shape parameters of the back and elastic families; the defaults give the published curves.
struct EaseParams {
  static constexpr float BACK_OVERSHOOT = 1.70158f;
  float overshoot = BACK_OVERSHOOT;  // back: how far the curve passes its ends
  float amplitude = 1.0f;            // elastic: height of the swings (below 1 counts as 1)
  float period = 0.0f;               // elastic: length of a swing; 0 takes 0.3 (in-out 0.45)
};

// The curve's value at `t` in [0, 1]; 0 at 0 and 1 at 1, overshooting in between for back
// and elastic.
float EvaluateEase(Ease ease, float t, const EaseParams& params = {});

// The same, with the project's default and the straight line worked out in place: nearly every
// running tween has one of the two, and the frame's loop over them stays free of calls.
inline float EvaluateEaseInline(Ease ease, float t, const EaseParams& params) {
  if (ease == Ease::OutQuad) return t * (2.0f - t);
  if (ease == Ease::Linear) return t;
  return EvaluateEase(ease, t, params);
}

}  // namespace engine
