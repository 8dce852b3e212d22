#pragma once

#include <string>
#include <vector>

#include "frontend/input/InputRouter.h"

namespace engine {
class World;
}

namespace frontend {

// What the loop must act on after a round of window events.
struct PlatformEvents {
  bool quit = false;              // the window was closed
  bool focusLost = false;
  bool focusGained = false;
  bool toggleFullscreen = false;  // F11
  bool screenshot = false;        // F12
  // Game pads plugged in or pulled out (SDL's device index, and instance id when removed).
  std::vector<int> padsAdded{};
  std::vector<int> padsRemoved{};
};

// Everything the game loop needs from a platform, listed in one place: the SDL window is one
// implementation, a test's scripted platform another.
class Platform {
 public:
  virtual ~Platform() = default;

  // Delivers the pending window-system input to `input` and reports the rest.
  virtual PlatformEvents PollEvents(InputRouter& input) = 0;
  // Blocks until something happens or `milliseconds` pass (while the game is paused).
  virtual void WaitForEvents(int milliseconds) = 0;
  // A monotonic clock in seconds.
  virtual double Seconds() const = 0;
  // Pixels to draw into (larger than the window's size in points on HiDPI screens).
  virtual void DrawableSize(int& width, int& height) const = 0;
  virtual bool IsFullscreen() const = 0;
  virtual void SetFullscreen(bool fullscreen) = 0;
  virtual void SetVsync(bool /*vsync*/) {}
  // Shows the frame just drawn.
  virtual void Present() = 0;
};

// What the loop draws with: the GL renderer in the game, a counter in tests.
class SceneView {
 public:
  virtual ~SceneView() = default;
  virtual void Draw(engine::World& world, int width, int height) = 0;
  // Saves the frame last drawn as a PNG.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  virtual void SetAntiAliasing(bool /*on*/) {}
};

}  // namespace frontend
