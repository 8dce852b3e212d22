/*
 * Destroys the animator wherever EmplaceAnimator put it, on the heap or in storage.
 */
#include "platform/tween/TweenCore.h"

namespace engine {

void TweenCore::DestroyAnimator() {
  TweenAnimator* animator = Animator();
  if (!animator) return;
  if (heapAnimator)
    delete animator;
  else
    animator->~TweenAnimator();
  // Makes a repeated call return early.
  hasAnimator = false;
  heapAnimator = false;
}

}  // namespace engine
