#pragma once

#include <string>

#include "frontend/gl/GlFunctions.h"
#include "frontend/window/WindowFit.h"
#include "frontend/window/WindowOptions.h"

struct SDL_Window;

namespace frontend {

// An SDL window with an OpenGL 3.3 core context. Owns SDL's video subsystem for its lifetime.
class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // `hidden` makes a window nobody sees (screenshots on a desktop). False with `error` set
  // when no window or no 3.3 core context can be had.
  bool Open(const WindowOptions& options, bool hidden, std::string& error);

  SDL_Window* handle() const { return window_; }
  const GlFunctions& gl() const { return gl_; }
  void WindowSize(int& width, int& height) const;
  void DrawableSize(int& width, int& height) const;
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }
  void SetVsync(bool vsync);
  void Swap();
  // The window's place and size when windowed (while full screen: where it will return to).
  WindowRect WindowedRect() const;

 private:
  bool CreateContext(std::string& error);
  // Sizes and places a window about to be shown, now that its frame is known.
  void Place(const WindowOptions& options);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlFunctions gl_;
  bool fullscreen_ = false;
  bool videoStarted_ = false;
  WindowRect windowed_{};
};

}  // namespace frontend
