/*
 * Copies the world's manager registry into the component and reports a manager that a call needed
 * but did not find.
 */
#include "core/DuoBehaviour.h"

#include <cstdio>
#include <cstdlib>

namespace game {

// This is a snapshot: a manager registered later stays absent here until LoadManagers is called
// again.
void DuoBehaviour::LoadManagers() {
  const RootManager& root = RootManager::Of(GetWorld());
  uiManager = root.uiManager;
  levelManager = root.levelManager;
  audioManager = root.audioManager;
  animManager = root.animManager;
  gameplayManager = root.gameplayManager;
  shopManager = root.shopManager;
  adManager = root.adManager;
  worldManager = root.worldManager;
}

void DuoBehaviour::ReportMissing(const char* managerName) const {
  // The flag is per object and not per manager, so after one report a second missing manager goes
  // unmentioned. A world marked partialScene reports nothing.
  if (reportedMissing_ || RootManager::Of(GetWorld()).partialScene) return;
  reportedMissing_ = true;
  std::fprintf(stderr, "aisle-runner: the scene has no %s, which the object '%s' needs\n", managerName,
               name().c_str());
#ifdef AR_WIRING_CHECKS
  std::abort();
#endif
}

}  // namespace game
