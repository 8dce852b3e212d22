#include "frontend/Frontend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "frontend/GameLoop.h"
#include "frontend/audio/AudioDevice.h"
#include "frontend/render/GlSceneView.h"
#include "frontend/window/SdlPlatform.h"
#include "frontend/window/SdlWindow.h"
#include "platform/audio/AudioMixer.h"

namespace frontend {

namespace {

// Music and effects drop to this share of their volume while the window is in the background.
constexpr float DUCKED_VOLUME = 0.2f;

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Without a display SDL might pick the offscreen driver by itself or fail; say it outright.
void ChooseOffscreenVideoWhenHeadless() {
  if (!HasDisplay() && !IsSet("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// The engine's mixer plays through the sound card while the window is up.
class SoundOutput {
 public:
  explicit SoundOutput(engine::AudioMixer& mixer) : mixer_(mixer) {
    std::string notice;
    bool open = device_.Open([&mixer](float* out, int frames) { mixer.Render(out, static_cast<size_t>(frames)); },
                             notice);
    if (!notice.empty()) std::fprintf(stderr, "aisle-runner: %s\n", notice.c_str());
    if (open) mixer_.SetClock(engine::AudioClock::Pulled);
  }
  ~SoundOutput() {
    device_.Close();
    mixer_.SetClock(engine::AudioClock::GameTime);
  }
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  void Duck(bool duck) {
    if (duck) {
      volumeBeforeDuck_ = mixer_.listenerVolume();
      mixer_.SetListenerVolume(volumeBeforeDuck_ * DUCKED_VOLUME);
    } else {
      mixer_.SetListenerVolume(volumeBeforeDuck_);
    }
  }

 private:
  engine::AudioMixer& mixer_;
  AudioDevice device_;
  float volumeBeforeDuck_ = 1.0f;
};

// SDL's video for the game window, on a real display. With DISPLAY naming a server that is not
// there, SDL would fall back to a driver that draws nowhere and the game would run unseen.
class VideoStart {
 public:
  bool Start(std::string& error) {
    const bool asked = IsSet("SDL_VIDEODRIVER");
    // Only X11 is set: probing Wayland as well would print its own complaints.
    if (!asked && IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = "cannot open a window on " + DisplayName() + " (" + SDL_GetError() + "); run it with --headless";
      return false;
    }
    started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (!asked && (name == "offscreen" || name == "dummy")) {
      error = "cannot open a window on " + DisplayName() + " (no display server answers); run it with --headless";
      return false;
    }
    return true;
  }
  ~VideoStart() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

 private:
  static std::string DisplayName() {
    if (IsSet("WAYLAND_DISPLAY")) return std::string("WAYLAND_DISPLAY ") + std::getenv("WAYLAND_DISPLAY");
    if (IsSet("DISPLAY")) return std::string("DISPLAY ") + std::getenv("DISPLAY");
    return "this machine (no DISPLAY or WAYLAND_DISPLAY)";
  }
  bool started_ = false;
};

}  // namespace

bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

bool CanOpenWindow(std::string& error) {
  VideoStart video;
  return video.Start(error);
}

int RunWindowed(const WindowOptions& options, GameHost& host, WindowGeometry* closedAt) {
  std::string error;
  VideoStart video;
  if (!video.Start(error)) {
    std::fprintf(stderr, "aisle-runner: %s\n", error.c_str());
    return 2;
  }
  SdlWindow window;
  if (!window.Open(options, false, error)) {
    std::fprintf(stderr, "aisle-runner: %s\n", error.c_str());
    return 1;
  }
  GlSceneView view(window.gl());
  if (!view.Init(options.msaaSamples, error)) {
    std::fprintf(stderr, "aisle-runner: the renderer cannot start: %s; if the graphics driver is at fault, try "
                 "LIBGL_ALWAYS_SOFTWARE=1\n", error.c_str());
    return 1;
  }
  // A first start keeps what the renderer picked and tells the game; else the player's choice.
  if (options.antiAliasingByRenderer) {
    host.AntiAliasingChosen(options.msaaSamples > 0 && view.renderer().quality().antiAliasingByDefault);
  } else {
    view.SetAntiAliasing(options.msaaSamples > 0);
  }
  SoundOutput sound(host.GetWorld().GetService<engine::AudioMixer>());
  SdlPlatform platform(window);
  GameLoop loop(platform, host, view);
  loop.input().SetKeyBindings(options.keys);
  loop.onPauseChanged = [&sound](bool paused) { sound.Duck(paused); };
  loop.report = [](const std::string& message) { std::printf("%s\n", message.c_str()); };
  loop.Run();
  if (closedAt) *closedAt = {window.WindowedRect(), window.IsFullscreen()};
  return 0;
}

bool RenderScreenshot(const ScreenshotOptions& options, GameHost& host, std::string& error) {
  ChooseOffscreenVideoWhenHeadless();
  WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.vsync = false;
  windowOptions.msaaSamples = options.msaaSamples;
  SdlWindow window;
  if (!window.Open(windowOptions, true, error)) return false;
  GlSceneView view(window.gl());
  if (!view.Init(options.msaaSamples, error)) return false;
  // Pictures are anti-aliased as asked, whatever the renderer would start the window with.
  view.SetAntiAliasing(options.msaaSamples > 0);

  int width = 0, height = 0;
  window.DrawableSize(width, height);
  auto size = engine::Vector2{static_cast<float>(width), static_cast<float>(height)};
  engine::World& world = host.GetWorld();
  world.inputQueue().SetScreen(size, engine::Rect{0, 0, size.x, size.y});
  uint64_t frames = 0;
  while (!host.WantsToQuit()) {
    if (++frames > options.maxFrames) {
      error = "the session did not end within " + std::to_string(options.maxFrames) + " frames";
      return false;
    }
    host.Advance(options.frameTime);
  }
  view.Draw(world, width, height);
  return view.SaveScreenshot(options.output, error);
}

}  // namespace frontend
