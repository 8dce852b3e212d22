#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// The gate for advertisements (switched off: every reward is granted at once) and the keeper
// of the unlock progress of the next free item.
class BestAdManager : public DuoBehaviour {
 public:
  static constexpr int UNLOCK_ITEM_PROGRESS = 20;
  static constexpr bool IS_ADS_ACTIVE = false;

  int currentUnlockProgress = 0;

  void IncreaseUnlockProgress();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
