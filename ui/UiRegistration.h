#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the UI manager and the start control nameable in scene and template files. The
// enums GameType and ControllerType come with the core's registration, which runs first.
void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
