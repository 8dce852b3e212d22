#pragma once

namespace game {

// Every animation a character of the game can be asked for; CharAnimator maps each to the
// name of a parameter of the character's animation controller.
enum class AnimationType {
  IdleEmptyHand = 0,
  IdleCarrying = 1,
  RunRunner = 2,
  RunIdleEmptyHand = 3,
  RunIdleCarrying = 4,
  Death = 5,
  Dance = 6,
  CustomerIdle = 7,
  CustomerWalkM = 8,
  CustomerWalkF = 9,
  CustomerWalkCarrying = 10,
  DisplayAnimation = 11,
  WorkerWalk = 12,
  WorkerIdle = 13,
  CashierWave = 14
};

}  // namespace game
