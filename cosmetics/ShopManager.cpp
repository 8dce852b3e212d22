#include "cosmetics/ShopManager.h"

namespace game {

void ShopManager::Awake() { RootManager::Of(GetWorld()).Register(&RootManager::shopManager, this); }
void ShopManager::Start() { LoadManagers(); }
void ShopManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::shopManager, this); }

}  // namespace game
