#pragma once

namespace engine {

class ComponentRegistry;

// Makes Animator known to data files: "controller" is a resource path such as
// "Animation/Character".
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
