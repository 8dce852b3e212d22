#pragma once

#include <string>

namespace app {

// Why the game cannot start, in one line for standard error, and the exit status that goes with
// it: 2 for what the command line asked for, 1 for what the machine refused.
struct StartFailure {
  std::string message;
  int exitCode;
};

}  // namespace app
