#pragma once

#include "platform/tween/Ease.h"

namespace engine {

// Where a tween stands within its current pass, handed to what it animates.
struct TweenProgress {
  float linear = 0;     // 0..1 through the pass, mirrored on the way back of a yo-yo
  float eased = 0;      // the tween's ease at `linear`
  int increments = 0;   // whole changes to add: the passes already run by incremental loops
  Ease ease = Ease::Linear;
  const EaseParams* easeParams = nullptr;  // for animators that ease stretch by stretch
};

// The value a tween drives. The tween service owns it and calls it only while the tween's
// target is alive, so it may keep plain pointers to the target.
class TweenAnimator {
 public:
  TweenAnimator() = default;
  TweenAnimator(const TweenAnimator&) = delete;
  TweenAnimator& operator=(const TweenAnimator&) = delete;
  virtual ~TweenAnimator() = default;

  // Takes the start from the target: once, when the tween first runs (after its delay).
  virtual void Start() = 0;
  virtual void Apply(const TweenProgress& progress) = 0;
};

}  // namespace engine
