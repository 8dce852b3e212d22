#pragma once

#include "core/GameTypes.h"

namespace game {

// A blade of the bonus run: a moving object with a trigger volume. What its volume touches and
// can be cut is cut along the plane the blade sweeps (its line and its motion of the last frame).
class Slicer : public Component {
 public:
  Vector3 origin{0.0f, -1.0f, 0.0f};    // a point of the blade's line, in the slicer's space
  Vector3 direction{0.0f, 1.0f, 0.0f};  // along the blade, in the slicer's space
  int curSliceId = 0;
  Vector3 prevPos{};  // world position one frame earlier
  Vector3 pos{};      // world position at the last frame

  // A new id from the process-wide counter, kept as curSliceId.
  int GetNextSliceId();
  Vector3 GetOrigin() const;
  Vector3 GetDirection() const;
  // Zero while the blade has not moved since the frame before.
  Vector3 GetMoveDirection() const;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
