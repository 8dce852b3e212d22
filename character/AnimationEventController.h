#pragma once

#include "core/DuoBehaviour.h"
#include "platform/animation/AnimationEvent.h"

namespace game {

// Hears the footstep events of a character's walk and run clips (it sits beside the Animator):
// the player's steps are heard, and every character leaves footprints that fade away.
class AnimationEventController : public DuoBehaviour, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* FEET_TOUCH_EVENT = "FeetTouch";
  static constexpr const char* FOOTPRINT_TEMPLATE = "fPrefab";
  static constexpr float FOOTPRINT_FADE_DURATION = 2.9f;
  static constexpr float FOOTPRINT_LIFETIME = 3.0f;

  Ref<GameObject> leftF;
  Ref<GameObject> rightF;
  bool isPlayer = false;

  // 1 is the left foot, anything else the right one.
  void FeetTouch(int foot);
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 protected:
  void Start() override;

 private:
  void LeaveFootprint(Vector3 at);
};

}  // namespace game
