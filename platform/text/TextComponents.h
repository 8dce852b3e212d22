#pragma once

namespace engine {

class ComponentRegistry;

// Makes TextLabel and its enums (TextAlignment, FontStyle) known to data files.
void RegisterTextComponents(ComponentRegistry& registry);

}  // namespace engine
