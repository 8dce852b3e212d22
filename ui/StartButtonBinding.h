#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// Makes the Button on its object start play: the main menu's start control.
class StartButtonBinding : public DuoBehaviour {
 protected:
  void Start() override;
};

}  // namespace game
