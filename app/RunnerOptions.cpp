/*
 * Turns argv into a checked RunnerOptions in two passes. CLI11 first splits the line and enforces
 * which options exclude or need each other, leaving most values as plain text in local strings.
 * The second pass then checks that text and converts it into typed fields, touching an optional
 * field only when its option was given. A failure in either pass returns an exit status without
 * options, so a caller never gets a half-filled set.
 */
#include "app/RunnerOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <ostream>

#include "app/CommandLineChecks.h"
#include "app/EconomyFile.h"

namespace app {

namespace {

// Inclusive, and shared by --screen and --window, since both go through ParseScreen.
constexpr int MAX_SCREEN_SIDE = 16384;

// "WxH" in pixels, both sides from 1 to MAX_SCREEN_SIDE.
bool ParseScreen(const std::string& text, int& width, int& height) {
  // Splits at the first x: "1080x2340" gives "1080" and "2340", while in "1080x2340x3" the second
  // part keeps an x and is refused.
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto number = [](std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops quietly at the first character it cannot use, so the end pointer must be
    // checked too, or "1080px" would pass as 1080. It also reads a minus sign into an int; the
    // range test turns that away.
    return ec == std::errc() && ptr == s.data() + s.size() && out >= 1 && out <= MAX_SCREEN_SIDE;
  };
  std::string_view all(text);
  // With x as the last character, substr(x + 1) is an empty view rather than an error, and
  // from_chars then refuses it. The width may already be written when the height fails, so callers
  // use neither on false.
  return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

}  // namespace

std::optional<uint64_t> ParseSeed(std::string_view text) {
  uint64_t value = 0;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // Two limits apply: a number too big for 64 bits fails in from_chars, while 9223372036854775808
  // fits in uint64_t but is one above MAX_SEED.
  if (ec != std::errc() || ptr != text.data() + text.size() || value > MAX_SEED) return std::nullopt;
  return value;
}

ParsedOptions ParseRunnerOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  RunnerOptions o;
  std::string save, assets, seed, screen, script, record, replay, window, screenshot, economy;

  CLI::App cli{"Aisle Runner: run a small supermarket, then run the aisles.", "aisle-runner"};
  // The modes follow the version, so scripts (tools/run.sh) can tell a build with a window.
  cli.set_version_flag("--version", std::string("aisle-runner ") + AR_VERSION + " (" + AR_MODES + ")");
  auto* headless = cli.add_flag("--headless", o.headless, "Run without window, GL or audio device, driven by commands");
  auto* saveOption = cli.add_option("--save", save, "Save file (default: $XDG_DATA_HOME/aisle-runner/save.db)")
                         ->type_name("PATH");
  auto* assetsOption = cli.add_option("--assets", assets, "Assets folder (default: the assets/ of the build or of the install)")
                           ->type_name("DIR");
  auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator, 0 to 2^63-1 (default: 1)")
                         ->type_name("N");
  auto* screenOption = cli.add_option("--screen", screen, "Screen size in pixels (default: 1080x2340 headless, else the window's)")
                           ->type_name("WxH");
  auto* scriptOption = cli.add_option("--script", script, "Read commands from FILE (default: standard input)")
                           ->type_name("FILE");
  auto* windowOption = cli.add_option("--window", window, "Window size in pixels (default: 540x1170)")
                           ->type_name("WxH")
                           ->excludes(headless);
  cli.add_flag("--fullscreen", o.fullscreen, "Open the window full screen (F11 toggles)")->excludes(headless);
  // The flag is the negative of the field, so it lands in a local and is inverted once parsing is
  // done.
  bool noVsync = false;
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display's refresh")->excludes(headless);
  auto* screenshotOption = cli.add_option("--screenshot", screenshot, "Render the --script session and save its last frame as a PNG")
                               ->type_name("FILE")
                               ->excludes(headless)
                               ->needs(scriptOption);
  auto* recordOption = cli.add_option("--record", record, "Write the session's input timeline to FILE")
                           ->type_name("FILE")
                           ->needs(headless);
  auto* replayOption = cli.add_option("--replay", replay, "Replay a recorded session (never touches the save)")
                           ->type_name("FILE")
      ->needs(headless)
      ->excludes(scriptOption)
      ->excludes(recordOption);
  // A replay plays on the table its record holds.
  auto* economyOption = cli.add_option("--economy", economy, "Play on the economy table in FILE (prices, rates, upgrade steps)")
                            ->type_name("FILE")
                            ->excludes(replayOption);

  if (auto exitCode = ParseOrExitCode(cli, argc, argv, out, err, "aisle-runner")) return {std::nullopt, *exitCode};

  try {
    CheckValuesGiven({saveOption, assetsOption, seedOption, screenOption, scriptOption, recordOption, replayOption, windowOption,
                      screenshotOption, economyOption});
    // An option tests true when it appeared on the command line; otherwise the field keeps its
    // default, here seed 1.
    if (*seedOption) o.seed = SeedOption(seed);
    if (*screenOption) {
      RunnerOptions::Screen size{};
      CheckOption(ParseScreen(screen, size.width, size.height),
            "--screen: '" + screen + "' is not a screen size; use WxH in pixels, like 1080x2340");
      o.screen = size;
    }
    // Runs even without --assets, because the assets folder has to be resolved either way.
    o.assets = AssetsOption(assetsOption->count() > 0, assets);
    if (*saveOption) o.save = save;
    // needs() asks for every option it names, so this either-or rule is checked by hand.
    CheckOption(!*scriptOption || o.headless || *screenshotOption, "--script needs --headless or --screenshot");
    if (*windowOption) {
      RunnerOptions::Screen size{};
      CheckOption(ParseScreen(window, size.width, size.height),
            "--window: '" + window + "' is not a window size; use WxH in pixels, like 540x1170");
      o.window = size;
    }
    o.vsync = !noVsync;
    if (*screenshotOption) o.screenshot = screenshot;
    if (*scriptOption) o.script = script;
    if (*recordOption) o.record = record;
    if (*replayOption) o.replay = replay;
    if (*economyOption) {
      try {
        o.economy = LoadEconomyTable(economy);
      } catch (const EconomyFileError& e) {
        // Rethrows the file's error as an option failure, which leaves this handler for the outer
        // catch and ends as one line and status 2.
        CheckOption(false, std::string("--economy: ") + e.what());
      }
    }
  } catch (const OptionFailure& f) {
    err << "aisle-runner: " << f.message << '\n';
    return {std::nullopt, 2};
  }
  return {o, 0};
}

}  // namespace app
