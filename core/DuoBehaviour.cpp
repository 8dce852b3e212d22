#include "core/DuoBehaviour.h"

#include <cxxabi.h>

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
  if (reportedMissing_ || RootManager::Of(GetWorld()).partialScene) return;
  reportedMissing_ = true;
  int status = 0;
  char* type = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::fprintf(stderr, "aisle-runner: the scene has no %s, which %s on '%s' needs\n", managerName,
               status == 0 && type ? type : typeid(*this).name(), name().c_str());
  std::free(type);
#ifdef AR_WIRING_CHECKS
  std::abort();
#endif
}

}  // namespace game
