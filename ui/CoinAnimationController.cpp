/*
 * Starts the animation once, from a random point between 0 and 1, if there's an Animator.
 */
#include "ui/CoinAnimationController.h"

#include "platform/animation/Animator.h"

namespace game {

void CoinAnimationController::Start() {
  if (auto* animator = GetComponent<engine::Animator>())
    animator->Play(STATE_NAME, 0, GetWorld().random().Range(0.0f, 1.0f));
}

}  // namespace game
