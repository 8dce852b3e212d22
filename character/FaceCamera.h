#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// Keeps an object (a name tag) turned to the main camera, its front toward it so a label on
// it reads the right way round.
class FaceCamera : public DuoBehaviour {
 protected:
  void Update() override;

 private:
  Ref<GameObject> camera_;
  // Half a turn about the vertical: the look turns the tag's back to the camera, this its front.
  const Quaternion turnAround_ = Quaternion::Euler(Vector3{0, 180, 0});
};

}  // namespace game
