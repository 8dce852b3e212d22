#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the level manager nameable in scene and template files.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);

}  // namespace game
