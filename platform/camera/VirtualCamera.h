#pragma once

#include <cstdint>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"

namespace engine {

// How a follow offset is read.
enum class FollowBinding {
  WorldSpace,               // as is, in world axes
  LockToTargetWithWorldUp,  // turned with the target's yaw
};

// A camera placement the camera system can show: it follows one target at an offset and
// turns to look at another. Without a follow target it stays where its transform is; without
// a look-at target it keeps its rotation. The active camera of highest priority is shown; of
// equal priorities, the one activated or re-prioritised last.
class VirtualCamera : public Component {
 public:
  static constexpr int DEFAULT_PRIORITY = 10;

  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  Vector3 followOffset{0, 5, -10};
  Vector3 lookAtOffset{};
  FollowBinding binding = FollowBinding::WorldSpace;
  float fieldOfView = CameraState::DEFAULT_FIELD_OF_VIEW;
  float nearClipPlane = CameraState::DEFAULT_NEAR;
  float farClipPlane = CameraState::DEFAULT_FAR;

  int priority() const { return priority_; }
  void SetPriority(int priority);
  // Whether the camera system shows this camera now (blends towards it included).
  bool IsLive() const;

  // Moves its transform to the follow and look-at targets and returns what it sees from there.
  CameraState UpdateState();
  // What it sees from where its transform is now.
  CameraState State() const;
  uint64_t activationOrder() const { return activationOrder_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  int priority_ = DEFAULT_PRIORITY;
  uint64_t activationOrder_ = 0;
};

}  // namespace engine
