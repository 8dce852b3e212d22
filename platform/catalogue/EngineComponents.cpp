/*
 * Passes one registry through nine registration functions in turn, one for each engine module from
 * physics to UI, and keeps no state of its own. A new module needs its include and its call added
 * here before scene and template files can name its components.
 */
#include "platform/catalogue/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/camera/CameraComponents.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/text/TextComponents.h"
#include "platform/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterNavigationComponents(registry);
  RegisterRenderComponents(registry);
  RegisterParticleComponents(registry);
  RegisterAudioComponents(registry);
  RegisterAnimationComponents(registry);
  RegisterCameraComponents(registry);
  RegisterTextComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace engine
