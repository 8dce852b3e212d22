/*
 * Blinks through a chain of delayed calls: Start schedules the first Blink, and each Blink
 * animates both eyes and schedules the next.
 */
#include "character/EyeBlink.h"

#include "platform/tween/TweenService.h"

namespace game {

namespace {
constexpr const char* BLINK_CALL = "Blink";
}

void EyeBlink::Start() {
  // The delayed call holds a Ref and tests it, so it does nothing if the component is gone by
  // then.
  Ref<EyeBlink> self(this);
  Invoke(BLINK_CALL, FIRST_BLINK_DELAY, [self] {
    if (self) self->Blink();
  });
}

void EyeBlink::Blink() {
  // An eye lost with its face ends the blinking.
  if (!eye1 || !eye2) return;
  CloseAndOpen(*eye1);
  CloseAndOpen(*eye2);
  Ref<EyeBlink> self(this);
  // The upper bound of the whole-number range is exclusive, hence the + 1: the gaps are 1, 2, 3 or
  // 4 seconds.
  const float gap = static_cast<float>(GetWorld().random().Range(MIN_GAP, MAX_GAP + 1));
  Invoke(BLINK_CALL, gap, [self] {
    if (self) self->Blink();
  });
}

// Two yoyo loops make one blink: 0.2 s down to 0.01 and 0.2 s back. The 0.4 s total is shorter
// than the smallest gap of 1 s, so one blink ends before the next begins.
void EyeBlink::CloseAndOpen(GameObject& eye) {
  GetWorld()
      .GetService<engine::TweenService>()
      .ScaleY(eye.transform(), CLOSED_SCALE_Y, HALF_BLINK)
      .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace game
