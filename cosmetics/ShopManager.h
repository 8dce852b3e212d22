#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// The cosmetic shop's manager. The catalogue and the shop screen attach here; until they do,
// the UI finds no shop open and its shop hooks do nothing.
class ShopManager : public DuoBehaviour {
 public:
  bool shopActive = false;
  Ref<GameObject> shopButton;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
