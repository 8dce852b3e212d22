/*
 * Registers the manager in RootManager on Awake, before Start calls LoadManagers, and releases it
 * on destruction.
 */
#include "persistence/WorldManager.h"

namespace game {

void WorldManager::Awake() { RootManager::Register(RootManager::worldManager, this); }
void WorldManager::Start() { LoadManagers(); }
void WorldManager::OnDestroy() { RootManager::Release(RootManager::worldManager, this); }

}  // namespace game
