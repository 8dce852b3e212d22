/*
 * Declares the call that enters the persistence components into a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry);

}  // namespace game
