#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// Blinks a character's two eyes at random whole-second intervals.
class EyeBlink : public DuoBehaviour {
 public:
  static constexpr float FIRST_BLINK_DELAY = 1.0f;
  static constexpr float CLOSED_SCALE_Y = 0.01f;
  static constexpr float HALF_BLINK = 0.2f;
  static constexpr int MIN_GAP = 1;
  static constexpr int MAX_GAP = 4;

  Ref<GameObject> eye1;
  Ref<GameObject> eye2;

  void Blink();

 protected:
  void Start() override;

 private:
  void CloseAndOpen(GameObject& eye);
};

}  // namespace game
