#pragma once

#include <ostream>

#include "app/RunnerOptions.h"

namespace app {

// A run of `aisle-runner` in its window, until the window closes. Messages go to `err`;
// returns the exit status. A build without the desktop front end says so and returns 2.
int RunWindow(const RunnerOptions& options, std::ostream& err);
// Renders the --script session offscreen and writes its last frame to --screenshot.
int RunScreenshot(const RunnerOptions& options, std::ostream& err);

}  // namespace app
