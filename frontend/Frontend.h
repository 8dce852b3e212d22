#pragma once

#include <cstdint>
#include <string>

#include "frontend/GameHost.h"
#include "frontend/window/WindowFit.h"
#include "frontend/window/WindowOptions.h"

namespace frontend {

// The front end's entry points, for the game's executable. None of them needs SDL or GL in
// the caller.

// Whether a window could be shown (an X11 or Wayland display is set).
bool HasDisplay();

// Whether a display server answers (or SDL_VIDEODRIVER names a driver outright); else `error`
// says which display could not be reached. Asked before the game touches the save.
bool CanOpenWindow(std::string& error);

// Where the window was when the game ended, to open there next time.
struct WindowGeometry {
  WindowRect windowed;  // its place and size out of full screen
  bool fullscreen = false;
};

// Opens the game window and runs `host` in it until the window closes or the game quits.
// Prints one line when sound falls back to silence. Returns a process exit code: 2 when no
// display answers, 1 when the window or its OpenGL context cannot be had. `closedAt`, when
// given, learns where the window was at the end.
int RunWindowed(const WindowOptions& options, GameHost& host, WindowGeometry* closedAt = nullptr);

struct ScreenshotOptions {
  std::string output;  // PNG file to write
  int width = 540;     // pixels
  int height = 1170;
  float frameTime = 1.0f / 60.0f;
  int msaaSamples = 4;
  uint64_t maxFrames = 1'000'000;  // a script that never ends is an error, not a hang
};

// Runs `host` frame by frame on the fixed clock until it wants to quit (its script ran out),
// then draws the last frame in a real GL context and writes it to `options.output`. With no
// display it renders through SDL's offscreen video driver on EGL.
bool RenderScreenshot(const ScreenshotOptions& options, GameHost& host, std::string& error);

}  // namespace frontend
