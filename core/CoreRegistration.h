#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the game core's components and enums nameable in scene and template files.
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace game
