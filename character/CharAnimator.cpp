/*
 * Maps each animation type to a parameter of the character's controller and switches between them.
 * Awake finds the animator and fills the table, which SetAnimation relies on. Each request is
 * judged against the entry for currentAnimationType: it is ignored, or it becomes current and is
 * sent on as a trigger, a bool, an integer or a direct play.
 */
#include "character/CharAnimator.h"

#include <string>

#include "platform/animation/Animator.h"

namespace game {

namespace {

// A name followed by a variant number drawn once for the character, in [1, variants].
std::string Variant(Random& random, const char* name, int variants) {
  // The upper bound of Range is exclusive, hence the + 1: four variants of Death give Death1 to
  // Death4.
  return name + std::to_string(random.Range(1, variants + 1));
}

AnimationModel Trigger(std::string name, bool isNoninterruptable = false) {
  return AnimationModel(std::move(name), false, isNoninterruptable, false);
}

}  // namespace

void CharAnimator::Awake() {
  FindAnimator();
  SetUp();
}

void CharAnimator::Start() { LoadManagers(); }

void CharAnimator::FindAnimator() {
  engine::Animator* own = GetComponent<engine::Animator>();
  // An animator on the object itself wins over one further down.
  animator = own ? own : gameObject().GetComponentInChildren<engine::Animator>();
}

void CharAnimator::SetUp() {
  // The variants are drawn in this order (death, dance, idle, female walk, male walk), so one
  // seed always dresses a character the same way.
  Random& random = GetWorld().random();
  RegisterAnimation(AnimationType::DisplayAnimation, Trigger("DisplayAnimation"));
  RegisterAnimation(AnimationType::IdleEmptyHand, Trigger("IdleEmptyHand"));
  RegisterAnimation(AnimationType::IdleCarrying, Trigger("IdleCarrying"));
  RegisterAnimation(AnimationType::RunRunner, Trigger("RunRunner"));
  RegisterAnimation(AnimationType::RunIdleEmptyHand, Trigger("RunIdleEmptyHand"));
  RegisterAnimation(AnimationType::RunIdleCarrying, Trigger("RunIdleCarrying"));
  RegisterAnimation(AnimationType::Death, Trigger(Variant(random, "Death", 4)));
  RegisterAnimation(AnimationType::Dance, Trigger(Variant(random, "Dance", 4)));
  RegisterAnimation(AnimationType::CustomerIdle, Trigger(Variant(random, "CustomerIdle", 5)));
  RegisterAnimation(AnimationType::CustomerWalkF, Trigger(Variant(random, "CustomerWalkF", 3)));
  // Workers borrow customer animations with fixed variants, so these two entries draw nothing and
  // leave the random order untouched.
  RegisterAnimation(AnimationType::WorkerWalk, Trigger("CustomerWalkF2"));
  RegisterAnimation(AnimationType::WorkerIdle, Trigger("CustomerIdle1"));
  RegisterAnimation(AnimationType::CustomerWalkM, Trigger(Variant(random, "CustomerWalkM", 3)));
  RegisterAnimation(AnimationType::CustomerWalkCarrying, Trigger("CustomerWalkCarrying"));
  // The one entry here that resists interruption: while it is current, any request without
  // interrupt is ignored, a repeat of itself included.
  RegisterAnimation(AnimationType::CashierWave, Trigger("CashierWave", true));
}

void CharAnimator::RegisterAnimation(AnimationType animationType, AnimationModel model) {
  // Replaces an existing entry, so registering a type again after SetUp overrides its default.
  animations.insert_or_assign(animationType, std::move(model));
}

void CharAnimator::SetAnimation(AnimationType animationType, int level, bool active, bool interrupt,
                                bool isRandomized) {
  engine::Animator* controller = animator.Get();
  auto nextIt = animations.find(animationType);
  // Leaves before anything is changed, so an unknown type does not disturb the current animation.
  if (!controller || nextIt == animations.end()) return;
  auto curIt = animations.find(currentAnimationType);
  const AnimationModel* cur = curIt == animations.end() ? nullptr : &curIt->second;
  if (cur && cur->isNoninterruptable && !interrupt) return;
  const AnimationModel& next = nextIt->second;

  if (!next.isState() && (!cur || !cur->isState())) {
    // Lets callers ask for the same animation every frame without firing its trigger again.
    if (animationType == currentAnimationType && !next.shouldResetWhenTriggeredAgain) return;
    // A trigger stays set until a transition uses it up; one left over could fire after the new
    // animation has begun.
    if (cur) controller->ResetTrigger(cur->animName());
  }
  currentAnimationType = animationType;

  if (next.isState()) {
    // A level of -1 means the parameter is a bool set from active; any other level, such as 2, is
    // written as an integer and active is ignored.
    if (level == -1) controller->SetBool(next.animName(), active);
    else controller->SetInteger(next.animName(), level);
    return;
  }
  // A crowd idling in step looks mechanical: randomized requests start at any point of the clip.
  if (isRandomized) controller->Play(next.animName(), 0, GetWorld().random().Value());
  else controller->SetTrigger(next.animName());
}

}  // namespace game
