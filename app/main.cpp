#include <iostream>

#include "app/HeadlessSession.h"
#include "app/RunnerOptions.h"
#include "app/WindowSession.h"

int main(int argc, char** argv) {
  app::ParsedOptions parsed = app::ParseRunnerOptions(argc, argv, std::cout, std::cerr);
  if (!parsed.options) return parsed.exitCode;
  if (parsed.options->headless) return app::RunHeadless(*parsed.options, std::cin, std::cout, std::cerr);
  return app::RunWindow(*parsed.options, std::cerr);
}
