#pragma once

#include <cstdint>

namespace engine {

// Game time of one world. Seconds are kept in double so that long sessions do not drift; the
// float views are what game code reads.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  // Physics steps one frame may run: 0.16 s of simulation. A longer frame (a stall, a window
  // being dragged) drops the time beyond that instead of running a pile of steps whose own cost
  // makes the next frame longer still. Above the longest frame any clock of ours gives (0.1 s),
  // so runs on the fixed clock, and their replays, never reach it.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  double time = 0.0;            // seconds since start, advanced at the start of each frame
  double fixedTime = 0.0;       // time of the last physics step
  float deltaTime = 0.0f;       // length of the current frame
  float fixedDeltaTime = kFixedDeltaTime;
  uint64_t frameCount = 0;      // frames started so far
  bool inFixedStep = false;     // true while physics-step calls run

  float Now() const { return static_cast<float>(time); }
  // Inside a physics step the step length is the frame time, as game code expects.
  float Delta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace engine
