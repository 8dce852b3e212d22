/*
 * Makes BestAdManager known to the component registry under the name "BestAdManager".
 */
#include "rewards/RewardsRegistration.h"

#include "platform/reflect/ComponentRegistry.h"
#include "rewards/BestAdManager.h"

namespace game {

void RegisterRewardsComponents(engine::ComponentRegistry& registry) {
  registry.Register<BestAdManager>("BestAdManager");
}

}  // namespace game
