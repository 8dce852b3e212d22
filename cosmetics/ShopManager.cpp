#include "cosmetics/ShopManager.h"

namespace game {

void ShopManager::Awake() { RootManager::Register(RootManager::shopManager, this); }
void ShopManager::Start() { LoadManagers(); }
void ShopManager::OnDestroy() { RootManager::Release(RootManager::shopManager, this); }

}  // namespace game
