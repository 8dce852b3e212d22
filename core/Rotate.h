#pragma once

#include "core/GameTypes.h"

namespace game {

// Spins its object about its local axes at a constant rate.
class Rotate : public Component {
 public:
  float speed = 0.0f;
  Vector3 eulerAngles{};

 protected:
  void Update() override {
    transform().Rotate(eulerAngles * (speed * GetWorld().time().deltaTime));
  }
};

}  // namespace game
