#pragma once

namespace engine {

class ComponentRegistry;

// Makes NavigationSurface, NavigationFloor and NavigationAgent known to data files.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
