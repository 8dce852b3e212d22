#include <iostream>

#include "app/HeadlessSession.h"
#include "app/RunnerOptions.h"

int main(int argc, char** argv) {
  app::ParsedOptions parsed = app::ParseRunnerOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  if (!parsed.options->headless) {
    std::cerr << "aisle-runner: this build has no window (the desktop front end was not built); "
                 "run it with --headless\n";
    return 2;
  }
  return app::RunHeadless(*parsed.options, std::cin, std::cout, std::cerr);
}
