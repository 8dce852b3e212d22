#include <iostream>
#include <string_view>

#include "app/HeadlessSession.h"
#include "app/RunnerOptions.h"
#include "app/WindowSession.h"
#include "app/simulate/SimulateCommand.h"
#include "platform/resources/DataError.h"
#include "platform/resources/ResourceNotFound.h"

namespace {

int Run(const app::RunnerOptions& options) {
  if (options.headless) return app::RunHeadless(options, std::cin, std::cout, std::cerr);
  if (options.screenshot) return app::RunScreenshot(options, std::cerr);
  return app::RunWindow(options, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "simulate") return app::simulate::RunSimulateCommand(argc - 1, argv + 1, std::cout, std::cerr);
  app::ParsedOptions parsed = app::ParseRunnerOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  // The game cannot run without its data: a missing or malformed file stops it with the
  // loader's message (the path on the line after), whenever the game first asks for it.
  try {
    return Run(*parsed.options);
  } catch (const engine::ResourceNotFound& missing) {
    std::cerr << "aisle-runner: " << missing.Describe() << '\n';
  } catch (const engine::DataError& malformed) {
    std::cerr << "aisle-runner: " << malformed.what() << '\n';
  }
  return 1;
}
