/*
 * Fills one registry by handing it first to the engine's registration and then to those of the
 * game's modules in turn, so a further module's component types enter the registry once its
 * register function is called here too.
 */
#include "app/GameRegistration.h"

#include "character/CharacterRegistration.h"
#include "core/CoreRegistration.h"
#include "cosmetics/CosmeticsRegistration.h"
#include "persistence/PersistenceRegistration.h"
#include "platform/catalogue/EngineComponents.h"
#include "rewards/RewardsRegistration.h"
#include "store/PeopleRegistration.h"
#include "store/StoreRegistration.h"
#include "ui/UiRegistration.h"

namespace app {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  game::RegisterCoreComponents(registry);
  game::RegisterPersistenceComponents(registry);
  game::RegisterRewardsComponents(registry);
  game::RegisterCosmeticsComponents(registry);
  game::RegisterUiComponents(registry);
  game::RegisterStoreComponents(registry);
  game::RegisterPeopleComponents(registry);
  game::RegisterCharacterComponents(registry);
}

}  // namespace app
