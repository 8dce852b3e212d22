#pragma once

#include <map>

#include "character/AnimationModel.h"
#include "character/AnimationType.h"
#include "core/DuoBehaviour.h"

namespace engine {
class Animator;
}

namespace game {

// Turns the game's animation requests into the triggers of a character's animation
// controller, firing each change once and never re-firing what already plays. Each character
// draws its own death, dance, idle and walk variants once, when it is created.
class CharAnimator : public DuoBehaviour {
 public:
  Ref<engine::Animator> animator;
  AnimationType currentAnimationType = AnimationType::IdleEmptyHand;
  std::map<AnimationType, AnimationModel> animations;

  // Every caller passes level -1 and active true; level and active drive state entries.
  void SetAnimation(AnimationType animationType, int level, bool active, bool interrupt, bool isRandomized);
  void RegisterAnimation(AnimationType animationType, AnimationModel model);
  void SetUp();
  // The controller on this object or, failing that, the first one below it. Runs at creation;
  // call it again after giving the character a new body.
  void FindAnimator();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
