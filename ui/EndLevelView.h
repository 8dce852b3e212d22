#pragma once

#include <string>

#include "core/GameTypes.h"

namespace game {

class ShopItem;

// What the UI manager needs of the end-level screen built from `endLevelUITemplate`. The
// screen's controller implements it; until a template names one, the states that show the
// screen only change the UI state.
class EndLevelView {
 public:
  virtual ~EndLevelView() = default;
  virtual void InitEndLevelUI(EndScreen screenType, int setLevelCollectedAmount, float setLevelMultiplierAmount,
                              const std::string& optionalRewardedLoseText,
                              const std::string& optionalInterstitialLoseText, bool usingRewardSlider,
                              bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                              const ShopItem* fillObject) = 0;
  virtual void RunMultiplyCoinAnimation() = 0;
  virtual void EndCurrentLevel() = 0;
};

}  // namespace game
