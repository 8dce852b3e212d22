#include "app/WindowSession.h"

namespace app {

// This build was made without the desktop front end (AR_BUILD_FRONTEND=OFF).
int RunWindow(const RunnerOptions&, std::ostream& err) {
  err << "aisle-runner: this build has no window (the desktop front end was not built); run it with --headless\n";
  return 2;
}

int RunScreenshot(const RunnerOptions&, std::ostream& err) {
  err << "aisle-runner: this build has no renderer (the desktop front end was not built); --screenshot needs it\n";
  return 2;
}

}  // namespace app
