#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the people of the store (customers) nameable in scene and template files.
void RegisterPeopleComponents(engine::ComponentRegistry& registry);

}  // namespace game
