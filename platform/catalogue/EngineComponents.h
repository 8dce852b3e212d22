#pragma once

namespace engine {

class ComponentRegistry;

// Every component type of the engine, so scene and template files can name them.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
