#include "app/WindowSession.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/DesktopSettings.h"
#include "app/GameHostFactory.h"
#include "app/GameStart.h"
#include "app/StartFailure.h"
#include "frontend/Frontend.h"
#include "platform/automation/HeadlessRunner.h"
#include "platform/settings/SettingsFile.h"
#include "platform/storage/KeyValueStore.h"
#include "ui/PausePanel.h"
#include "ui/ShellSettings.h"

namespace app {

namespace {

// The front end drives a game through its own small interface; this lends it ours, and
// keeps what the player changes in the settings panel as soon as it changes.
class WindowHost : public frontend::GameHost {
 public:
  WindowHost(engine::GameHost& game, DesktopSettings& settings, std::filesystem::path file, std::ostream& err)
      : game_(game), settings_(settings), file_(std::move(file)), err_(err) {
    game::ShellState& shell = game::ShellState::Of(game_.world());
    shell.Change(settings_.shell);
    seen_ = shell.revision();
  }
  engine::World& GetWorld() override { return game_.world(); }
  void Advance(float deltaTime) override { game_.Frame(deltaTime); }
  bool WantsToQuit() const override { return game::ShellState::Of(game_.world()).quitRequested; }
  bool SteeringAllowed() const override { return !game::ShellState::Of(game_.world()).paused; }
  bool TakeDisplayChange(frontend::DisplaySettings& out) override {
    const game::ShellState& shell = game::ShellState::Of(game_.world());
    if (shell.revision() == seen_) return false;
    seen_ = shell.revision();
    settings_.shell = shell.settings();
    if (!file_.empty()) settings_.Save(file_, err_);
    out = settings_.Display();
    return true;
  }
  void FullscreenChanged(bool fullscreen) override {
    game::ShellState& shell = game::ShellState::Of(game_.world());
    game::ShellSettings s = shell.settings();
    s.windowMode = fullscreen ? game::WindowMode::Fullscreen : game::WindowMode::Windowed;
    shell.Change(s);
  }
  void AntiAliasingChosen(bool on) override {
    game::ShellState& shell = game::ShellState::Of(game_.world());
    game::ShellSettings s = shell.settings();
    if (s.antiAliasing == on) return;
    s.antiAliasing = on;
    shell.Change(s);
  }

 private:
  engine::GameHost& game_;
  DesktopSettings& settings_;
  std::filesystem::path file_;
  std::ostream& err_;
  uint64_t seen_ = 0;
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

// The error lines among the runner's answers, as their messages ("line 3: tap: ...").
std::vector<std::string> ScriptErrors(const std::string& answers) {
  std::vector<std::string> errors;
  std::istringstream lines(answers);
  std::string line;
  const std::string lead = "{\"error\":\"";
  while (std::getline(lines, line))
    if (line.rfind(lead, 0) == 0 && line.size() >= lead.size() + 2)
      errors.push_back(line.substr(lead.size(), line.size() - lead.size() - 2));
  return errors;
}

// Whether a PNG can be written at `path`, asked before a long session is played for nothing.
std::string CannotWrite(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "it is a folder";
  std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  if (!std::filesystem::is_directory(folder, ec)) return "there is no folder " + folder.string();
  bool exists = std::filesystem::exists(path, ec);
  if (access(exists ? path.c_str() : folder.c_str(), W_OK) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

int RunScreenshot(const RunnerOptions& options, std::ostream& err) {
  std::ifstream script(*options.script);
  if (!script) {
    err << "aisle-runner: cannot read script " << options.script->string() << '\n';
    return 2;
  }
  if (std::string why = CannotWrite(*options.screenshot); !why.empty()) {
    err << "aisle-runner: cannot write the screenshot " << options.screenshot->string() << ": " << why << '\n';
    return 2;
  }
  try {
    // A picture never touches the player's progress: the session plays on a save in memory.
    auto save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
    std::unique_ptr<engine::GameHost> game = MakeGameHost({options.seed, options.assets, save, options.economy});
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
    // The picture is kept, but a script that went wrong did not show what it meant to.
    std::vector<std::string> errors = ScriptErrors(answers.str());
    for (const std::string& e : errors) err << "aisle-runner: " << options.script->string() << ": " << e << '\n';
    return errors.empty() ? 0 : 1;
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
  if (std::string error; !frontend::CanOpenWindow(error)) {
    err << "aisle-runner: " << error << '\n';
    return 2;
  }
  try {
    std::shared_ptr<engine::KeyValueStore> save = OpenPlayerSave(options, err);
    std::unique_ptr<engine::GameHost> game = MakeGameHost({options.seed, options.assets, save, options.economy});
    SendAnalyticsToFile(game->world(), err);
    const std::filesystem::path file = engine::SettingsFile::DefaultPath();
    std::error_code ec;
    const bool firstStart = file.empty() || !std::filesystem::exists(file, ec);
    DesktopSettings settings = file.empty() ? DesktopSettings{} : DesktopSettings::Load(file, err);
    frontend::WindowOptions window;
    if (options.window) {
      window.width = options.window->width;
      window.height = options.window->height;
    } else if (settings.window) {
      window.width = settings.window->width;
      window.height = settings.window->height;
      window.position = std::pair{settings.window->x, settings.window->y};
    } else {
      window.fitToDisplay = true;
    }
    // The command line wins over what the last session left, for this session only.
    const frontend::DisplaySettings display = settings.Display();
    window.fullscreen = display.fullscreen || options.fullscreen;
    window.vsync = display.vsync && options.vsync;
    window.msaaSamples = display.antiAliasing ? window.msaaSamples : 0;
    window.antiAliasingByRenderer = firstStart;
    window.keys = settings.keys;
    if (auto* panel = game->world().FindObjectOfType<game::PausePanel>()) panel->keysText = settings.KeysText();
    WindowHost host(*game, settings, file, err);
    frontend::WindowGeometry closedAt;
    int status = frontend::RunWindowed(window, host, &closedAt);
    if (status == 0 && !file.empty()) {
      settings.window = closedAt.windowed;
      settings.shell.windowMode = closedAt.fullscreen ? game::WindowMode::Fullscreen : game::WindowMode::Windowed;
      settings.Save(file, err);
    }
    // The game goes first: its last writes reach the save before the save is closed.
    game.reset();
    return CloseSave(*save, err, status);
  } catch (const StartFailure& f) {
    err << "aisle-runner: " << f.message << '\n';
    return f.exitCode;
  }
}

}  // namespace app
