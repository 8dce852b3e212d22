#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/EconomyTable.h"

namespace app {

// The command line of aisle-runner, parsed and checked.
struct RunnerOptions {
  bool headless = false;
  std::optional<std::filesystem::path> save;  // else the player's data folder
  std::filesystem::path assets;               // resolved: an existing folder
  uint64_t seed = 1;
  struct Screen {
    int width, height;
  };
  std::optional<Screen> screen;  // else the runner's phone screen, or the window's own size
  std::optional<std::filesystem::path> script;  // else standard input
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
  // The economy table the game plays on, read and checked; none: the built-in numbers.
  std::optional<game::EconomyTable> economy;
  // The window.
  std::optional<Screen> window;  // else 540x1170
  bool fullscreen = false;
  bool vsync = true;
  // Render the scripted session offscreen and save its last frame as a PNG.
  std::optional<std::filesystem::path> screenshot;
};

// What parsing the command line came to: options to run with, or an exit status (after --help
// or --version were printed, or a one-line message on standard error).
struct ParsedOptions {
  std::optional<RunnerOptions> options;
  int exitCode = 0;
};

// The largest seed a command line takes: what the session record keeps as a signed integer.
constexpr uint64_t MAX_SEED = static_cast<uint64_t>(INT64_MAX);

// A --seed value: decimal digits only ("010" is ten, a shell user's number, not C's octal), no
// sign, hex, spaces or exponent, at most MAX_SEED.
std::optional<uint64_t> ParseSeed(std::string_view text);

// Parses argv. Messages go to `err`, help and version to `out`.
ParsedOptions ParseRunnerOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app
