#pragma once

#include <optional>

#include "core/DuoBehaviour.h"

namespace game {

// What the shop needs of its open screen, which lives above it with the UI: the tab shown and
// the screen's own coin counter.
class ShopScreen : public DuoBehaviour {
 public:
  std::optional<ItemType> activeTab;

  // Counts the screen's coin counter from the number it shows to `balance`.
  virtual void CountCoinsTo(int balance) = 0;
};

}  // namespace game
