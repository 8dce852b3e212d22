#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the player's own components nameable in scene and template files.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
