/*
 * Turns the command line of the simulate command into checked SimulateOptions. CLI11 first
 * collects the values as plain text; only after it succeeds are the texts converted and tested,
 * and an option such as --seed keeps the struct's default when it is not given. A failed check
 * arrives as an OptionFailure and ends as a message and exit code 2, with no options returned.
 */
#include "app/simulate/SimulateOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string>

#include "app/CommandLineChecks.h"

namespace app::simulate {

namespace {

// The error_code overload makes an unreachable path count as no file instead of throwing. The
// contents are not looked at here; Load reads them later.
void CheckReadable(const std::filesystem::path& file, const std::string& option) {
  std::error_code ec;
  CheckOption(std::filesystem::is_regular_file(file, ec), option + ": no file at " + file.string());
}

}  // namespace

std::optional<int> ParseGameTime(std::string_view text) {
  // One digit and a unit at the least; this also keeps back() off empty text.
  if (text.size() < 2) return std::nullopt;
  const char unit = text.back();
  const std::string_view digits = text.substr(0, text.size() - 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  uint64_t n = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n, 10);
  // The limit is the longest time in seconds, 360000, the largest count that could pass with any
  // unit. It also keeps the products below small: 360000 * 3600 is far inside 64 bits.
  if (ec != std::errc() || ptr != digits.data() + digits.size() || n > static_cast<uint64_t>(MAX_MINUTES) * 60)
    return std::nullopt;
  uint64_t seconds = 0;
  switch (unit) {
    case 's': seconds = n; break;
    case 'm': seconds = n * 60; break;
    case 'h': seconds = n * 3600; break;
    default: return std::nullopt;
  }
  // Rounds down to whole minutes: 90s gives 1, while 59s gives 0 and is refused. 100h gives
  // exactly 6000, the maximum.
  const uint64_t minutes = seconds / 60;
  if (minutes < 1 || minutes > static_cast<uint64_t>(MAX_MINUTES)) return std::nullopt;
  return static_cast<int>(minutes);
}

ParsedSimulateOptions ParseSimulateOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  SimulateOptions o;
  std::string duration, save, assets, seed, bot, economy, outDir, trace;
  std::vector<std::string> compare;

  CLI::App cli{"Plays the game with a bot on the headless runner at full speed and writes the economy it made: "
               "economy.csv (one row per game minute), purchases.csv and SVG plots.",
               "aisle-runner simulate"};
  auto* forOption = cli.add_option("--for", duration, "Game time to play: 90s, 30m, 1h, 10h (whole minutes are kept; default 1h)")
                        ->type_name("TIME");
  auto* saveOption = cli.add_option("--save", save, "Play on this save file (default: a fresh save in memory; never the player's own)")
                         ->type_name("PATH");
  auto* assetsOption = cli.add_option("--assets", assets, "Assets folder (default: the assets/ of the build or of the install)")
                           ->type_name("DIR");
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the game's and the bot's random choices, 0 to 2^63-1 (default: 1)")
                         ->type_name("N");
  auto* botOption = cli.add_option("--bot", bot, "How the bot plays: greedy, stocker, idle or random (default: greedy)")
                        ->type_name("POLICY");
  auto* economyOption = cli.add_option("--economy", economy, "Economy table to play with (default: the built-in numbers)")
                            ->type_name("FILE");
  // expected(2) is what makes compare[0] and compare[1] valid further down. The exclusions keep a
  // comparison to its own two tables, on fresh saves.
  auto* compareOption = cli.add_option("--compare", compare, "Play two economy tables the same way and plot them together")
                            ->type_name("A.json B.json")
                            ->expected(2)
                            ->excludes(economyOption)
                            ->excludes(saveOption);
  auto* traceOption = cli.add_option("--trace", trace, "Write the bot's protocol lines to FILE, a script the headless runner replays")
                          ->type_name("FILE")
                          ->excludes(compareOption);
  auto* outOption = cli.add_option("--out", outDir, "Folder for the CSV files and plots (made if missing)")
                        ->type_name("DIR")
                        ->required();

  // A value here ends the command at once, before the texts above are looked at.
  if (auto exitCode = ParseOrExitCode(cli, argc, argv, out, err, "aisle-runner simulate")) return {std::nullopt, *exitCode};

  try {
    CheckValuesGiven({forOption, saveOption, assetsOption, seedOption, botOption, economyOption, traceOption, outOption});
    if (*forOption) {
      auto minutes = ParseGameTime(duration);
      CheckOption(minutes.has_value(), "--for: '" + duration + "' is not a game time of 1 minute to " +
                                     std::to_string(MAX_MINUTES / 60) + " hours; use a whole number and s, m or h, like 90s, 30m, 1h");
      // Relies on CheckOption not returning when its condition is false, as minutes would then be
      // empty.
      o.minutes = *minutes;
    }
    if (*seedOption) o.seed = SeedOption(seed);
    if (*botOption) {
      auto kind = BotKindNamed(bot);
      CheckOption(kind.has_value(), "--bot: '" + bot + "' is not a bot; use greedy, stocker, idle or random");
      o.bot = *kind;
    }
    // Called whether or not --assets was given, since the default folder has to be worked out too.
    o.assets = AssetsOption(assetsOption->count() > 0, assets);
    if (*saveOption) o.save = save;
    if (*economyOption) {
      CheckReadable(economy, "--economy");
      o.economy = economy;
    }
    if (*compareOption) {
      for (const auto& file : compare) CheckReadable(file, "--compare");
      o.compare = std::make_pair(std::filesystem::path(compare[0]), std::filesystem::path(compare[1]));
    }
    o.out = outDir;
    if (*traceOption) o.trace = trace;
    std::error_code ec;
    // A path that does not exist passes, as WriteOutputs makes the folder later. With an
    // error_code, a path that cannot be examined counts as missing too.
    CheckOption(!std::filesystem::exists(o.out, ec) || std::filesystem::is_directory(o.out, ec),
          "--out: " + outDir + " is a file, not a folder");
  } catch (const OptionFailure& f) {
    err << "aisle-runner simulate: " << f.message << '\n';
    return {std::nullopt, 2};
  }
  return {o, 0};
}

}  // namespace app::simulate
