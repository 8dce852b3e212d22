#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the character's components nameable in scene and template files.
void RegisterCharacterComponents(engine::ComponentRegistry& registry);

}  // namespace game
