#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

// What the game's command line and `simulate`'s check alike: how a line that does not parse
// ends, the options that may not be empty, the seed and the assets folder.
namespace app {

// A command line refused, with the one line that says why.
struct OptionFailure {
  std::string message;
};

inline void CheckOption(bool ok, std::string message) {
  if (!ok) throw OptionFailure{std::move(message)};
}

// Parses the line. --help and --version are answered on `out` (exit code 0); a line that does
// not parse is told on `err` as "`program`: why (see --help)" (exit code 2). Nothing when it parsed.
std::optional<int> ParseOrExitCode(CLI::App& cli, int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                   const std::string& program);

// Options given with an empty value are mistakes, not requests for the default.
void CheckValuesGiven(std::initializer_list<CLI::Option*> options);

// The seed given as `text`: a whole number from 0 to MAX_SEED in decimal digits.
uint64_t SeedOption(const std::string& text);

// The assets folder named by --assets when given, else the one beside the program.
std::filesystem::path AssetsOption(bool given, const std::string& folder);

}  // namespace app
