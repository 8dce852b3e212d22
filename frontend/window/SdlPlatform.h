#pragma once

#include <vector>

#include "frontend/Platform.h"
#include "frontend/window/SdlWindow.h"

namespace frontend {

// The desktop platform: an SDL window and its events.
class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(SdlWindow& window);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  PlatformEvents PollEvents(InputRouter& input) override;
  void WaitForEvents(int milliseconds) override;
  double Seconds() const override;
  void DrawableSize(int& width, int& height) const override { window_.DrawableSize(width, height); }
  bool IsFullscreen() const override { return window_.IsFullscreen(); }
  void SetFullscreen(bool fullscreen) override { window_.SetFullscreen(fullscreen); }
  void SetVsync(bool vsync) override { window_.SetVsync(vsync); }
  void Present() override { window_.Swap(); }

 private:
  // Window points and drawable pixels change with resizes, fullscreen and moves between
  // screens of different density; the router hears of every change.
  void SyncMetrics(InputRouter& input);

  // Game pads open while they are plugged in; SDL reports those present at start as plugged.
  void PlugPads(const PlatformEvents& events);

  SdlWindow& window_;
  int metrics_[4] = {0, 0, 0, 0};
  bool padsStarted_ = false;
  std::vector<void*> pads_;  // SDL_GameController*
};

}  // namespace frontend
