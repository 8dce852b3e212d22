#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

// Every component type of the engine and of the game, so the scene and templates can name them.
void RegisterAllComponents(engine::ComponentRegistry& registry);

}  // namespace app
