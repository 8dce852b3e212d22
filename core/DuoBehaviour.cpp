#include "core/DuoBehaviour.h"

namespace game {

void DuoBehaviour::LoadManagers() {
  uiManager = RootManager::uiManager;
  levelManager = RootManager::levelManager;
  audioManager = RootManager::audioManager;
  animManager = RootManager::animManager;
  gameplayManager = RootManager::gameplayManager;
  shopManager = RootManager::shopManager;
  adManager = RootManager::adManager;
  worldManager = RootManager::worldManager;
}

}  // namespace game
