/*
 * Binds text names to the members of the camera types in the component registry. The strings are
 * what data files refer to, so renaming one here means changing the data that uses it, while a C++
 * member can be renamed freely as long as its string stays.
 */
#include "platform/camera/CameraComponents.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& registry) {
  registry.RegisterEnum<FollowBinding>(
      "FollowBinding",
      {{"WorldSpace", FollowBinding::WorldSpace}, {"LockToTargetWithWorldUp", FollowBinding::LockToTargetWithWorldUp}});

  registry.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane);

  // Priority goes through its getter and setter, so a value loaded from data takes the same path
  // as a call to SetPriority; the other members are bound directly.
  registry.Register<VirtualCamera>("VirtualCamera")
      .Property("priority", &VirtualCamera::priority, &VirtualCamera::SetPriority)
      .Field("follow", &VirtualCamera::follow)
      .Field("lookAt", &VirtualCamera::lookAt)
      .Field("followOffset", &VirtualCamera::followOffset)
      .Field("lookAtOffset", &VirtualCamera::lookAtOffset)
      .Field("binding", &VirtualCamera::binding)
      .Field("fieldOfView", &VirtualCamera::fieldOfView)
      .Field("nearClipPlane", &VirtualCamera::nearClipPlane)
      .Field("farClipPlane", &VirtualCamera::farClipPlane);
}

}  // namespace engine
