#pragma once

#include "core/GameTypes.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace game {

// Keeps a coin icon just left of a price, however wide the price is.
class CoinPositioner : public Component {
 public:
  static constexpr float GAP = 140.0f;

  Ref<engine::TextLabel> snapToThis;

  void UpdatePos();

 protected:
  void Start() override;
};

}  // namespace game
