/*
 * Works out each frame how long to sleep to hold the rate down to MaxFrames.
 */
#include "core/FrameRateLimiter.h"

#include <chrono>
#include <thread>

namespace game {

int FrameRateLimiter::SleepMillisecondsFor(float lastFrameSeconds) {
  // The floor of 4 is written back to the field and keeps a frame's sleep to 250 ms at most; it
  // also rules out a division by zero.
  if (MaxFrames < 4.0f) MaxFrames = 4.0f;
  if (MaxFrames >= 60.0f) return 0;
  // At a cap of 30, a frame of 0.010 s gives 33.3 - 10, cut to 23 ms. A frame that already took
  // longer gives a negative number, which becomes 0.
  auto t = static_cast<int>(1000.0f / MaxFrames - lastFrameSeconds * 1000.0f);
  return t > 0 ? t : 0;
}

void FrameRateLimiter::Update() {
  int t = SleepMillisecondsFor(GetWorld().time().deltaTime);
  if (t > 0) std::this_thread::sleep_for(std::chrono::milliseconds(t));
}

}  // namespace game
