/*
 * Holds the blade rolled to sweepAngle and looks for the player each frame; the first time the
 * player is near, an endless tween takes over and isSwinging_ ends the checks.
 */
#include "bonus/BladeSweep.h"

#include <cmath>

#include "gameplay/GameplayManager.h"
#include "platform/tween/TweenService.h"

namespace game {

void BladeSweep::Start() {
  LoadManagers();
  transform().SetLocalEulerAngles({0.0f, 0.0f, sweepAngle});
}

void BladeSweep::Update() {
  if (!isSwinging_ && PlayerIsNear()) Swing();
}

bool BladeSweep::PlayerIsNear() const {
  const GameplayManager* gameplay = gameplayManager.Get();
  if (!gameplay || !gameplay->isParkourActive || !gameplay->player) return false;
  const Vector3 blade = transform().position(), runner = gameplay->player->transform().position();
  // Beside the track being run: the path behind the store has blades of its own.
  if (std::fabs(blade.x - runner.x) > TRACK_REACH) return false;
  // Negative once the player has passed. With a wakeDistance of 28, a runner at z 100 wakes blades
  // from z 100 to 128.
  const float ahead = blade.z - runner.z;
  return ahead >= 0.0f && ahead <= wakeDistance;
}

void BladeSweep::Swing() {
  isSwinging_ = true;
  GetWorld()
      .GetService<engine::TweenService>()
      .LocalRotate(transform(), {0.0f, 0.0f, -sweepAngle}, sweepDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
