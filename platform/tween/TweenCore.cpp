#include "platform/tween/TweenCore.h"

#include <limits>

namespace engine {

double TweenCore::FullDuration() const {
  if (duration <= 0) return 0;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return duration * loops;
}

void TweenCore::DestroyAnimator() {
  if (!animator) return;
  if (heapAnimator)
    delete animator;
  else
    animator->~TweenAnimator();
  animator = nullptr;
  heapAnimator = false;
}

}  // namespace engine
