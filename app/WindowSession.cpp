#include "app/WindowSession.h"

#include <cstdlib>
#include <memory>

#include "app/GameHostFactory.h"
#include "app/GameStart.h"
#include "app/StartFailure.h"
#include "frontend/Frontend.h"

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

}  // namespace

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
    if (options.screen) {
      window.width = options.screen->width;
      window.height = options.screen->height;
    }
    WindowHost host(*game);
    return frontend::RunWindowed(window, host);
  } catch (const StartFailure& f) {
    err << "aisle-runner: " << f.message << '\n';
    return f.exitCode;
  }
}

}  // namespace app
