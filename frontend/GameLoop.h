#pragma once

#include <functional>
#include <string>

#include "frontend/GameHost.h"
#include "frontend/Platform.h"

namespace frontend {

// The windowed game's loop, on any platform: events, then one game frame of the time that
// really passed (capped, so a stall never becomes one giant step), then drawing. While the
// window has no focus the game is paused: no frames run, no input stays held, and whoever
// listens to `onPauseChanged` (the sound) is told.
class GameLoop {
 public:
  static constexpr float MAX_FRAME_TIME = 0.1f;

  GameLoop(Platform& platform, GameHost& host, SceneView& view);

  // One round; false once the window closed or the game is done.
  bool Step();
  void Run();

  bool paused() const { return paused_; }
  InputRouter& input() { return input_; }
  std::function<void(bool paused)> onPauseChanged;
  // Where F12 writes its picture; the default is a new file in the pictures folder.
  std::function<std::string()> screenshotPath;
  // Told of every screenshot written (or not), for the person at the keyboard.
  std::function<void(const std::string& message)> report;

 private:
  void SetPaused(bool paused);
  void ApplyDisplay(const DisplaySettings& display);
  void TakeScreenshot();

  Platform& platform_;
  GameHost& host_;
  SceneView& view_;
  InputRouter input_;
  bool paused_ = false;
  double lastTime_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace frontend
