#pragma once

#include "platform/core/World.h"

namespace frontend {

// What the player chose for the window, applied while the game runs.
struct DisplaySettings {
  bool fullscreen = false;
  bool vsync = true;
  bool antiAliasing = true;
  constexpr bool operator==(const DisplaySettings&) const = default;
};

// What the game hands the front end: its world and a way to run it one frame at a time. The
// window, the screenshot session and the headless runner all drive a game through this.
class GameHost {
 public:
  virtual ~GameHost() = default;
  virtual engine::World& GetWorld() = 0;
  // One game frame of `deltaTime` seconds. The default just runs the world; a host replaying a
  // script or a recording feeds that frame's input first.
  virtual void Advance(float deltaTime) { GetWorld().Frame(deltaTime); }
  // The game (quit from its pause panel) or its script (no commands left) is done.
  virtual bool WantsToQuit() const { return false; }
  // After a frame: true with `out` set when the player changed the window's settings in it.
  virtual bool TakeDisplayChange(DisplaySettings& /*out*/) { return false; }
  // Whether the keys and the pad may steer now; not while a menu is open, where their virtual
  // finger would press whatever button lies under the joystick's anchor.
  virtual bool SteeringAllowed() const { return true; }
  // The window went in or out of full screen by itself (F11), so the game's settings follow.
  virtual void FullscreenChanged(bool /*fullscreen*/) {}
  // The renderer chose anti-aliasing for a player who had not (WindowOptions), so the game's
  // settings show what is drawn.
  virtual void AntiAliasingChosen(bool /*on*/) {}
};

}  // namespace frontend
