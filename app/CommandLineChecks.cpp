/*
 * Turns what was typed into checked values and sorts failures into two kinds. A line that does not
 * parse ends in an exit code returned to the caller, while a bad value in a parsed line is thrown
 * as OptionFailure through CheckOption. So the parse comes first, and the value checks need a
 * caller that catches.
 */
#include "app/CommandLineChecks.h"

#include "app/AssetsFolder.h"
#include "app/RunnerOptions.h"

namespace app {

std::optional<int> ParseOrExitCode(CLI::App& cli, int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                                   const std::string& program) {
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) {  // --help or --version
      cli.exit(e, out, err);
      return 0;
    }
    err << program << ": " << e.what() << " (see --help)\n";
    return 2;
  }
  return std::nullopt;
}

void CheckValuesGiven(std::initializer_list<CLI::Option*> options) {
  // An option left out passes on its count alone, so its value is not read.
  for (CLI::Option* option : options)
    CheckOption(option->count() == 0 || !option->as<std::string>().empty(), option->get_name() + " needs a value");
}

uint64_t SeedOption(const std::string& text) {
  auto parsed = ParseSeed(text);
  CheckOption(parsed.has_value(), "--seed: '" + text + "' is not a whole number from 0 to " + std::to_string(MAX_SEED));
  return *parsed;
}

std::filesystem::path AssetsOption(bool given, const std::string& folder) {
  if (!given) {
    auto found = FindDefaultAssets();
    CheckOption(found.has_value(), "no assets folder found beside the program; name one with --assets DIR");
    return *found;
  }
  std::error_code ec;
  CheckOption(std::filesystem::is_directory(folder, ec), "--assets: no assets folder at " + folder);
  CheckOption(HoldsGameData(folder), "--assets: " + folder + " holds no game data (no " + MAIN_SCENE_FILE + " in it)");
  return folder;
}

}  // namespace app
