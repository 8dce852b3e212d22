#include "platform/tween/TweenCore.h"

namespace engine {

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
