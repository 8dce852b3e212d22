#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The components of the bonus run's obstacles, by the names the path templates use.
void RegisterBonusComponents(engine::ComponentRegistry& registry);

}  // namespace game
