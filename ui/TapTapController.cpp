/*
 * Animates the tap prompt with tweens alone: Start grows it from nothing, sets the text pulsing
 * and launches the repeating finger sequence. Text and images are optional, and a missing one
 * drops only its own part.
 */
#include "ui/TapTapController.h"

#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace game {

void TapTapController::Start() {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  transform().SetLocalScale(Vector3::Zero());
  tweens.Scale(transform(), 1.0f, APPEAR_DURATION);
  if (fingerFxImg) fingerFxImg->SetAlpha(0.0f);
  if (text) {
    text->transform().SetLocalScale(Vector3::One());
    // A loop count of -1 repeats without end, and Yoyo plays every second pass backwards: 0.75
    // seconds up to 1.25, then 0.75 back.
    tweens.Scale(text->transform(), TEXT_PULSE_SCALE, TEXT_PULSE_DURATION).SetLoops(-1, engine::LoopType::Yoyo);
  }
  TapForEver();
}

// Press, flash, hold, then lift while the flash fades: half a second a tap.
void TapTapController::TapForEver() {
  if (!fingerImg || !fingerFxImg) return;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Transform& finger = fingerImg->transform();
  engine::Image& flash = *fingerFxImg;
  // The steps add up as 0.1 + 0.1 + 0.05 + 0.25 = 0.5 seconds; the lift is joined by the fade, so
  // its 0.1 adds nothing.
  tweens.Sequence()
      .Append(tweens.LocalRotate(finger, Vector3::Zero(), FINGER_TURN_DURATION))
      .Append(tweens.Fade(flash, 1.0f, FLASH_IN_DURATION))
      .AppendInterval(FLASH_HOLD)
      .Append(tweens.LocalRotate(finger, {0.0f, 0.0f, FINGER_LIFTED_ROLL}, FINGER_TURN_DURATION))
      .Join(tweens.Fade(flash, 0.0f, FLASH_OUT_DURATION))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetTarget(*this);
}

}  // namespace game
