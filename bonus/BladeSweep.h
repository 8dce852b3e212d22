#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// A pendulum that carries a blade across the track. It hangs raised to one side, out of reach
// of what it guards, until the running player comes within wakeDistance of it; from then on it
// swings from side to side for as long as it exists.
class BladeSweep : public DuoBehaviour {
 public:
  static constexpr float TRACK_REACH = 5.0f;

  float sweepAngle = 75.0f;     // degrees of roll each side of hanging straight down
  float sweepDuration = 0.8f;   // one pass from side to side
  float wakeDistance = 28.0f;   // along the track, ahead of the player

  bool IsSwinging() const { return isSwinging_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool PlayerIsNear() const;
  void Swing();

  bool isSwinging_ = false;
};

}  // namespace game
