/*
 * Binds two data-file properties to Animator's accessors, so a loaded value takes the same setter
 * path as one set from code.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator")
      .Property("controller", &Animator::controllerPath, &Animator::SetControllerPath)
      .Property("speed", &Animator::speed, &Animator::SetSpeed);
}

}  // namespace engine
