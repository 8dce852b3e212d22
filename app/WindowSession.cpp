#include "app/WindowSession.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/GameHostFactory.h"
#include "app/GameStart.h"
#include "app/StartFailure.h"
#include "frontend/Frontend.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/storage/KeyValueStore.h"

namespace app {

namespace {

// The front end drives a game through its own small interface; this lends it ours.
class WindowHost : public frontend::GameHost {
 public:
  explicit WindowHost(engine::GameHost& game) : game_(game) {}
  engine::World& GetWorld() override { return game_.world(); }
  void Advance(float deltaTime) override { game_.Frame(deltaTime); }

 private:
  engine::GameHost& game_;
};

// Plays a script one line per step, the way the headless runner would, until it ends.
class ScriptedHost : public frontend::GameHost {
 public:
  ScriptedHost(engine::GameHost& game, engine::HeadlessRunner& runner, std::istream& script)
      : game_(game), runner_(runner), script_(script) {}
  engine::World& GetWorld() override { return game_.world(); }
  void Advance(float) override {
    std::string line;
    if (!std::getline(script_, line) || !runner_.Execute(line, ++lineNumber_)) done_ = true;
  }
  bool WantsToQuit() const override { return done_; }

 private:
  engine::GameHost& game_;
  engine::HeadlessRunner& runner_;
  std::istream& script_;
  int lineNumber_ = 0;
  bool done_ = false;
};

}  // namespace

int RunScreenshot(const RunnerOptions& options, std::ostream& err) {
  std::ifstream script(*options.script);
  if (!script) {
    err << "aisle-runner: cannot read script " << options.script->string() << '\n';
    return 2;
  }
  try {
    // A picture never touches the player's progress: the session plays on a save in memory.
    auto save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
    std::unique_ptr<engine::GameHost> game = MakeGameHost({options.seed, options.assets, save});
    frontend::ScreenshotOptions shot;
    shot.output = options.screenshot->string();
    if (options.window) {
      shot.width = options.window->width;
      shot.height = options.window->height;
    }
    engine::RunnerSettings settings;
    settings.seed = options.seed;
    settings.screen = {static_cast<float>(shot.width), static_cast<float>(shot.height)};
    std::ostringstream answers;
    engine::HeadlessRunner runner(*game, answers, settings);
    ScriptedHost host(*game, runner, script);
    std::string error;
    if (!frontend::RenderScreenshot(shot, host, error)) {
      err << "aisle-runner: screenshot failed: " << error << '\n';
      return 1;
    }
    return 0;
  } catch (const StartFailure& f) {
    err << "aisle-runner: " << f.message << '\n';
    return f.exitCode;
  }
}

int RunWindow(const RunnerOptions& options, std::ostream& err) {
  // Without a display SDL may quietly draw off screen, and the game would run unseen forever.
  if (!frontend::HasDisplay() && !std::getenv("SDL_VIDEODRIVER")) {
    err << "aisle-runner: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); run it with "
           "--headless\n";
    return 2;
  }
  try {
    std::shared_ptr<engine::KeyValueStore> save = OpenPlayerSave(options, err);
    std::unique_ptr<engine::GameHost> game = MakeGameHost({options.seed, options.assets, save});
    SendAnalyticsToFile(game->world(), err);
    frontend::WindowOptions window;
    if (options.window) {
      window.width = options.window->width;
      window.height = options.window->height;
    }
    window.fullscreen = options.fullscreen;
    window.vsync = options.vsync;
    WindowHost host(*game);
    return frontend::RunWindowed(window, host);
  } catch (const StartFailure& f) {
    err << "aisle-runner: " << f.message << '\n';
    return f.exitCode;
  }
}

}  // namespace app
