#include "core/DuoBehaviour.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace game {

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
#ifdef AR_WIRING_CHECKS
  std::fprintf(stderr, "aisle-runner: the scene has no %s, which %s on '%s' needs\n", managerName,
               typeid(*this).name(), name().c_str());
  std::abort();
#else
  if (reportedMissing_) return;
  reportedMissing_ = true;
  std::fprintf(stderr, "aisle-runner: the scene has no %s, which %s on '%s' needs\n", managerName,
               typeid(*this).name(), name().c_str());
#endif
}

}  // namespace game
