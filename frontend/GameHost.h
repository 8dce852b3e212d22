#pragma once

#include "platform/core/World.h"

namespace frontend {

// What the game hands the front end: its world and a way to run it one frame at a time. The
// window, the screenshot session and the headless runner all drive a game through this.
class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual engine::World& GetWorld() = 0;
  // One game frame of `deltaTime` seconds. The default just runs the world; a host replaying a
  // script or a recording feeds that frame's input first.
  virtual void Advance(float deltaTime) { GetWorld().Frame(deltaTime); }
  // The game (quit from the main menu) or its script (no commands left) is done.
  virtual bool WantsToQuit() const { return false; }
};

}  // namespace frontend
