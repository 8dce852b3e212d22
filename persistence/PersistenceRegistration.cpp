/*
 * Ties the name "WorldManager" to its class in the component registry, exposing no fields.
 */
#include "persistence/PersistenceRegistration.h"

#include "persistence/WorldManager.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry) {
  registry.Register<WorldManager>("WorldManager");
}

}  // namespace game
