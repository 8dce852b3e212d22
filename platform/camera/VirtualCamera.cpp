/*
 * Places a camera from its follow and look-at targets and reports the result as a CameraState. On
 * waking it adds itself to the world's CameraSystem, and it draws a fresh activation number there
 * when enabled or given a different priority.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraSystem.h"
#include "platform/core/World.h"

namespace engine {

void VirtualCamera::Awake() { GetWorld().GetService<CameraSystem>().Add(*this); }

void VirtualCamera::OnEnable() { activationOrder_ = GetWorld().GetService<CameraSystem>().NextActivationOrder(); }

void VirtualCamera::SetPriority(int priority) {
  if (priority == priority_) return;
  priority_ = priority;
  // Outside a world there is no system to ask, so only the priority is kept.
  if (world()) activationOrder_ = GetWorld().GetService<CameraSystem>().NextActivationOrder();
}

bool VirtualCamera::IsLive() const {
  auto* system = GetWorld().FindService<CameraSystem>();
  return system && system->LiveCamera() == this;
}

CameraState VirtualCamera::UpdateState() {
  if (GameObject* target = follow.Get()) {
    Vector3 offset = followOffset;
    // After half a turn of yaw, (0, 5, -10) becomes (0, 5, 10); the target's pitch and roll are
    // ignored.
    if (binding == FollowBinding::LockToTargetWithWorldUp)
      offset = Quaternion::Euler(0.0f, target->transform().eulerAngles().y, 0.0f) * offset;
    transform().SetPosition(target->transform().position() + offset);
  }
  // Runs after the move, so the direction is measured from the new position.
  if (GameObject* target = lookAt.Get()) {
    Vector3 direction = target->transform().position() + lookAtOffset - transform().position();
    // Closer than about 1e-6 units there is no usable direction, so the old rotation stays.
    if (direction.SqrMagnitude() > 1e-12f) transform().SetRotation(Quaternion::LookRotation(direction));
  }
  return State();
}

CameraState VirtualCamera::State() const {
  CameraState s;
  s.position = transform().position();
  s.rotation = transform().rotation();
  s.fieldOfView = fieldOfView;
  s.nearClipPlane = nearClipPlane;
  s.farClipPlane = farClipPlane;
  return s;
}

}  // namespace engine
