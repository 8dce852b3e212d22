#pragma once

#include "core/GameTypes.h"

namespace game {

// Caps the frame rate below 60 by sleeping the main thread: the only place the game blocks.
class FrameRateLimiter : public Component {
 public:
  float MaxFrames = 9999.0f;
  // Milliseconds the frame just ended should be stretched by; 0 when no cap applies.
  int SleepMillisecondsFor(float lastFrameSeconds);

 protected:
  void Update() override;
};

}  // namespace game
