#pragma once

#include "core/GameTypes.h"

namespace game {

// Starts a coin's spin at a random phase, so coins side by side do not turn in step.
class CoinAnimationController : public Component {
 public:
  static constexpr const char* STATE_NAME = "CoinAnimation";

 protected:
  void Start() override;
};

}  // namespace game
