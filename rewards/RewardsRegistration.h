/*
 * Declares the call that adds the rewards components to a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterRewardsComponents(engine::ComponentRegistry& registry);

}  // namespace game
