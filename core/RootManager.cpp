/*
 * Fetches the manager registry from the world's services, one per world.
 */
#include "core/RootManager.h"

#include "platform/core/World.h"

namespace game {

RootManager& RootManager::Of(engine::World& world) { return world.GetService<RootManager>(); }

}  // namespace game
