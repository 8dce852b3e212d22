/*
 * Turns footstep events into a sound for the player and a fading footprint for any character whose
 * foot object is set. OnAnimationEvent passes the event's number to FeetTouch, which picks the
 * side and hands that foot's position to LeaveFootprint.
 */
#include "character/AnimationEventController.h"

#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {

constexpr int LEFT_FOOT = 1;
constexpr Color FOOTPRINT_FADED{0.0f, 0.0f, 0.0f, 0.05f};

}  // namespace

void AnimationEventController::Start() { LoadManagers(); }

void AnimationEventController::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.function == FEET_TOUCH_EVENT) FeetTouch(event.intParameter);
}

void AnimationEventController::FeetTouch(int foot) {
  const bool left = foot == LEFT_FOOT;
  // isPlayer is tested first, so other characters never ask for the audio manager.
  if (isPlayer && Need(audioManager, "audioManager")) audioManager->PlaySfx(left ? "LeftF" : "RightF", 1.0f, false, 0.5f, 1.0f);
  const Ref<GameObject>& footObject = left ? leftF : rightF;
  if (footObject) LeaveFootprint(footObject->transform().position());
}

void AnimationEventController::LeaveFootprint(Vector3 at) {
  if (!Need(gameplayManager, "gameplayManager")) return;
  auto it = gameplayManager->templates.find(FOOTPRINT_TEMPLATE);
  // Without a footprint template the step simply leaves no mark.
  if (it == gameplayManager->templates.end() || !it->second) return;
  World& world = GetWorld();
  GameObject* print = engine::Instantiate(world, *it->second, at, Quaternion::Identity());
  if (auto* renderer = print->GetComponentInChildren<engine::Renderer>())
    world.GetService<engine::TweenService>().MaterialColor(*renderer, FOOTPRINT_FADED, FOOTPRINT_FADE_DURATION);
  // The lifetime of 3.0 outlasts the 2.9 second fade, so the print is down to an alpha of 0.05
  // when it goes.
  world.Destroy(print, FOOTPRINT_LIFETIME);
}

}  // namespace game
