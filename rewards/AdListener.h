#pragma once

#include "core/GameTypes.h"

namespace game {

// What the ad manager tells the UI manager above it once an advertisement has been served,
// and the zone multiplier it reads from the end-level screen's choice.
class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void RewardedAdCompleted(RewardedContext context, bool isWin) = 0;
  virtual void InterstitialAdCompleted(bool isWin) = 0;
  virtual float ExtraMultiplierAmount() const = 0;
};

}  // namespace game
