/*
 * Ties the name "LevelManager" to its class and exposes its two level counts as fields files can
 * set.
 */
#include "gameplay/GameplayRegistration.h"

#include "gameplay/LevelManager.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterGameplayComponents(engine::ComponentRegistry& registry) {
  registry.Register<LevelManager>("LevelManager")
      .Field("numLevels", &LevelManager::numLevels)
      .Field("numSkipLevels", &LevelManager::numSkipLevels);
}

}  // namespace game
