#pragma once

#include <istream>
#include <ostream>

#include "app/RunnerOptions.h"

namespace app {

// A run of `aisle-runner --headless`: opens what the options name (script, record, replay, save)
// in an order that leaves the save untouched when anything before it fails, then drives the
// game with the automation protocol. Answers go to `out`, messages to `err`; returns the exit
// status.
int RunHeadless(const RunnerOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace app
