#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Ref.h"

namespace engine {

class World;

// Shows the active virtual camera of highest priority through the main camera. When that
// camera changes, the view blends from what was shown to the new camera over `defaultBlend`
// seconds, easing in and out; a blend interrupted by another change starts from the view of
// that moment. Runs once a frame after tweens, so it sees where everything ended up.
class CameraSystem {
 public:
  static constexpr float DEFAULT_BLEND = 1.0f;

  explicit CameraSystem(World& world);

  float defaultBlend = DEFAULT_BLEND;  // seconds; 0 cuts

  // The enabled camera on the active object tagged "MainCamera", or null.
  Camera* MainCamera() const;
  // The camera shown or blended towards, or null when no virtual camera is active.
  VirtualCamera* LiveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // Seconds into the running blend, and its length.
  float blendElapsed() const { return blendElapsed_; }
  float blendDuration() const { return blendDuration_; }
  // The view last given to the main camera.
  const CameraState& state() const { return output_; }

  // Through the main camera; throws std::logic_error when the scene has none.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  // Runs the cameras for one frame of `deltaTime` seconds (the frame hook calls it).
  void UpdateCameras(float deltaTime);

 private:
  friend class VirtualCamera;
  void Add(VirtualCamera& camera);
  uint64_t NextActivationOrder() { return ++activationCounter_; }
  VirtualCamera* PickBest() const;
  void StartBlend(VirtualCamera* outgoing);
  Camera& RequireMainCamera() const;

  World& world_;
  std::vector<Ref<VirtualCamera>> cameras_;
  uint64_t activationCounter_ = 0;
  mutable Ref<Camera> main_;

  Ref<VirtualCamera> live_;
  bool hasOutput_ = false;
  CameraState output_{};
  bool blending_ = false;
  Ref<VirtualCamera> blendFrom_;  // followed live while it lasts
  CameraState blendFromState_{};  // its last view, or the view when the blend began
  float blendElapsed_ = 0, blendDuration_ = 0;
};

}  // namespace engine
