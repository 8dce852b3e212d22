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
};

}  // namespace game
