#pragma once

#include "core/DuoBehaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

// The floating joystick drawn under the finger: a ring where the finger went down and a knob
// that follows it, no further out than the joystick's reach. It sits on its own full-screen
// element of the canvas, drawn before the HUD, and never catches a press.
class JoystickView : public Component {
 public:
  static constexpr const char* BASE_NAME = "Base";
  static constexpr const char* KNOB_NAME = "Knob";
  // The knob's size as a share of the ring's.
  static constexpr float KNOB_SHARE = 0.45f;

  Ref<engine::RectTransform> base;
  Ref<engine::RectTransform> knob;

  // Screen pixels: where the joystick is anchored, where the finger is, and its reach.
  void Show(Vector2 anchor, Vector2 finger, float radius);
  void Hide();

 protected:
  void Awake() override;

 private:
  static void Place(engine::RectTransform& element, Vector2 canvasPoint, float canvasSize);
};

}  // namespace game
