#include "frontend/GameLoop.h"

#include <algorithm>

#include "frontend/capture/PicturesFolder.h"

namespace frontend {

GameLoop::GameLoop(Platform& platform, GameHost& host, SceneView& view)
    : platform_(platform), host_(host), view_(view), input_(host.GetWorld().inputQueue()) {
  lastTime_ = platform_.Seconds();
}

void GameLoop::Run() {
  while (Step()) {
  }
}

bool GameLoop::Step() {
  PlatformEvents events = platform_.PollEvents(input_);
  if (events.quit) return false;
  if (events.focusLost) SetPaused(true);
  if (events.focusGained) SetPaused(false);
  if (events.toggleFullscreen) {
    platform_.SetFullscreen(!platform_.IsFullscreen());
    host_.FullscreenChanged(platform_.IsFullscreen());
  }
  if (paused_) {
    platform_.WaitForEvents(50);
    return true;
  }
  platform_.DrawableSize(width_, height_);

  double now = platform_.Seconds();
  float dt = std::clamp(static_cast<float>(now - lastTime_), 0.0f, MAX_FRAME_TIME);
  lastTime_ = now;
  const bool steering = host_.SteeringAllowed();
  if (input_.BeginFrame(steering)) {
    // The game anchors its joystick on the press and reads the keys' direction a frame later,
    // and its physics runs before its input: two frames of no time put the heading in place, so
    // the first step that moves the character already goes the keys' way, at any frame rate.
    host_.Advance(0.0f);
    input_.BeginFrame(steering);
    host_.Advance(0.0f);
    input_.BeginFrame(steering);
  }
  host_.Advance(dt);
  if (host_.WantsToQuit()) return false;
  if (DisplaySettings display; host_.TakeDisplayChange(display)) ApplyDisplay(display);

  view_.Draw(host_.GetWorld(), width_, height_);
  if (events.screenshot) TakeScreenshot();
  platform_.Present();
  return true;
}

void GameLoop::ApplyDisplay(const DisplaySettings& display) {
  if (display.fullscreen != platform_.IsFullscreen()) platform_.SetFullscreen(display.fullscreen);
  platform_.SetVsync(display.vsync);
  view_.SetAntiAliasing(display.antiAliasing);
}

void GameLoop::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // Queued now, seen on the first frame after the pause: the game never wakes up with a
    // finger down that nobody holds.
    input_.LoseFocus();
    input_.BeginFrame();
  } else {
    // The time spent away is not game time.
    lastTime_ = platform_.Seconds();
  }
  if (onPauseChanged) onPauseChanged(paused);
}

void GameLoop::TakeScreenshot() {
  std::string path = screenshotPath ? screenshotPath()
                                    : PicturesFolder::NewScreenshotPath(PicturesFolder::Resolve()).string();
  std::string error;
  bool saved = view_.SaveScreenshot(path, error);
  if (report) report(saved ? "Screenshot saved to " + path : "Screenshot failed: " + error);
}

}  // namespace frontend
