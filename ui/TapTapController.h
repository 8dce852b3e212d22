#pragma once

#include "core/GameTypes.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// The tap prompt: a finger tapping with a flash under it and a pulsing text. It animates
// itself from its first frame until the UI manager removes it.
class TapTapController : public Component {
 public:
  static constexpr float APPEAR_DURATION = 0.15f;
  static constexpr float TEXT_PULSE_SCALE = 1.25f;
  static constexpr float TEXT_PULSE_DURATION = 0.75f;
  static constexpr float FINGER_TURN_DURATION = 0.1f;
  static constexpr float FLASH_IN_DURATION = 0.1f;
  static constexpr float FLASH_HOLD = 0.05f;
  static constexpr float FLASH_OUT_DURATION = 0.25f;
  static constexpr float FINGER_LIFTED_ROLL = -45.0f;

  Ref<engine::TextLabel> text;
  Ref<engine::Image> fingerImg;
  Ref<engine::Image> fingerFxImg;

 protected:
  void Start() override;

 private:
  void TapForEver();
};

}  // namespace game
