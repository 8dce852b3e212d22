#include "app/GameRegistration.h"

#include "core/CoreRegistration.h"
#include "cosmetics/CosmeticsRegistration.h"
#include "persistence/PersistenceRegistration.h"
#include "platform/catalogue/EngineComponents.h"
#include "rewards/RewardsRegistration.h"
#include "ui/UiRegistration.h"

namespace app {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterPersistenceComponents(registry);
  game::RegisterRewardsComponents(registry);
  game::RegisterCosmeticsComponents(registry);
  game::RegisterUiComponents(registry);
}

}  // namespace app
