#pragma once

#include <ostream>

namespace app::simulate {

// `aisle-runner simulate ...`: argv[0] is the word "simulate". Plays, writes the tables and
// plots into --out, prints the milestones on `out`; progress and messages go to `err`.
// Returns the exit status: 0, 1 when the game or the output folder failed, 2 for a bad
// command line.
int RunSimulateCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace app::simulate
