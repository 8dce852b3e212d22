#include "frontend/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

namespace frontend {

namespace {

// Mesa's software renderer has every feature the game needs; it helps wherever the hardware
// driver is old, missing or not allowed in (containers, remote sessions).
const char* const SOFTWARE_HINT = "; try LIBGL_ALWAYS_SOFTWARE=1 to draw with the software renderer";

}  // namespace

SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const WindowOptions& options, bool hidden, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own framebuffer
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (!CreateContext(error)) return false;
  SetVsync(options.vsync);
  if (hidden) {
    windowed_ = {0, 0, options.width, options.height};
    return true;
  }
  // The frame a window manager puts around the window is known once it is shown.
  SDL_ShowWindow(window_);
  SDL_PumpEvents();
  Place(options);
  if (options.fullscreen) SetFullscreen(true);
  return true;
}

void SdlWindow::Place(const WindowOptions& options) {
  SDL_Rect bounds{};
  int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
    windowed_ = WindowedRect();
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
  // Window positions are the contents' corner; the title bar and borders go around them.
  WindowRect usable{bounds.x + left, bounds.y + top, bounds.w - left - right, bounds.h - top - bottom};
  WindowRect wanted{options.position ? options.position->first : 0, options.position ? options.position->second : 0,
                    options.width, options.height};
  WindowRect r = options.fitToDisplay ? WindowFit::Default(usable)
                                      : WindowFit::Within(wanted, options.position.has_value(), usable);
  SDL_SetWindowSize(window_, r.width, r.height);
  SDL_SetWindowPosition(window_, r.x, r.y);
  windowed_ = r;
}

void SdlWindow::SetVsync(bool vsync) {
  // Adaptive sync first, plain vsync if the driver has no adaptive mode.
  if (vsync) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
}

WindowRect SdlWindow::WindowedRect() const {
  if (fullscreen_ || !window_) return windowed_;
  WindowRect r;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.width, &r.height);
  return r;
}

// Anti-aliasing happens in the renderer's own multisampled framebuffer, so the window's
// surface needs no samples.
bool SdlWindow::CreateContext(std::string& error) {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")" + SOFTWARE_HINT;
    return false;
  }
  std::string missing;
  if (!gl_.Load(reinterpret_cast<GlFunctions::Loader>(&SDL_GL_GetProcAddress), missing)) {
    error = "the OpenGL driver lacks " + missing + SOFTWARE_HINT;
    return false;
  }
  return true;
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return;
  if (fullscreen) windowed_ = WindowedRect();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace frontend
