#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/simulate/BotPolicy.h"

namespace app::simulate {

// The command line of `aisle-runner simulate`, parsed and checked.
struct SimulateOptions {
  int minutes = 60;  // of game time
  std::optional<std::filesystem::path> save;  // else a fresh save in memory
  std::filesystem::path assets;
  uint64_t seed = 1;
  BotKind bot = BotKind::Greedy;
  std::optional<std::filesystem::path> economy;
  // Two tables played with the same seed, bot and duration, side by side.
  std::optional<std::pair<std::filesystem::path, std::filesystem::path>> compare;
  std::filesystem::path out;
  // The bot's session as a script, for a look at what it did (--headless --script, --screenshot).
  std::optional<std::filesystem::path> trace;
};

struct ParsedSimulateOptions {
  std::optional<SimulateOptions> options;
  int exitCode = 0;
};

// A game time: a whole number and its unit, "90s", "30m", "1h", "10h"; in whole minutes, at
// least one and at most MAX_MINUTES. Empty when the text is not one.
inline constexpr int MAX_MINUTES = 100 * 60;
std::optional<int> ParseGameTime(std::string_view text);

// Parses the arguments after the word "simulate" (argv[0] is that word). Help goes to `out`,
// messages to `err`.
ParsedSimulateOptions ParseSimulateOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app::simulate
