/*
 * Fills the component registry that scenes are read with. RegisterGameComponents hands one
 * registry to the engine's registration first and then to each game module in turn, finishing with
 * the session's own function.
 */
#include "session/SessionRegistration.h"

#include "bonus/BonusRegistration.h"
#include "character/CharacterRegistration.h"
#include "core/CoreRegistration.h"
#include "cosmetics/CosmeticsRegistration.h"
#include "gameplay/GameplayRegistration.h"
#include "platform/catalogue/EngineComponents.h"
#include "platform/reflect/ComponentRegistry.h"
#include "player/PlayerRegistration.h"
#include "rewards/RewardsRegistration.h"
#include "session/PlaySession.h"
#include "store/PeopleRegistration.h"
#include "store/StoreRegistration.h"
#include "ui/UiRegistration.h"

namespace game {

void RegisterSessionComponents(engine::ComponentRegistry& registry) {
  // The name in scenes and the class name differ: "GameplayManager" stands for PlaySession.
  // Renaming the class is harmless to scene data, but these strings are what the registry knows
  // the type and its three fields by, so they must stay as they are.
  registry.Register<PlaySession>("GameplayManager")
      .Field("nextParkourPoint", &PlaySession::nextParkourPoint)
      .Field("pastParkourPoint", &PlaySession::pastParkourPoint)
      .Field("teleportedIdleWorldPoint", &PlaySession::teleportedIdleWorldPoint);
}

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  engine::RegisterEngineComponents(registry);
  RegisterCoreComponents(registry);
  RegisterRewardsComponents(registry);
  RegisterCosmeticsComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterUiComponents(registry);
  RegisterCharacterComponents(registry);
  RegisterStoreComponents(registry);
  RegisterPeopleComponents(registry);
  RegisterBonusComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterSessionComponents(registry);
}

}  // namespace game
