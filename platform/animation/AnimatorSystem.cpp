#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace engine {

AnimatorSystem::AnimatorSystem(World& world) {
  world.AddPhaseHook(FramePhase::AfterUpdate, [this](float dt) { Tick(dt); });
}

void AnimatorSystem::Add(Animator& animator) {
  animator.registryIndex_ = animators_.size();
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  if (animator.registryIndex_ < animators_.size() && animators_[animator.registryIndex_] == &animator) {
    animators_[animator.registryIndex_] = nullptr;
    holes_ = true;
  }
}

void AnimatorSystem::Tick(float deltaTime) {
  if (holes_) Sweep();
  // Events may create or destroy animators: new ones wait for the next frame (the count is
  // read once) and destroyed ones leave a null behind.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (a && a->isActiveAndEnabled()) a->Evaluate(deltaTime);
  }
}

size_t AnimatorSystem::AnimatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimatorSystem::Sweep() {
  size_t kept = 0;
  for (Animator* a : animators_)
    if (a) {
      a->registryIndex_ = kept;
      animators_[kept++] = a;
    }
  animators_.resize(kept);
  holes_ = false;
}

}  // namespace engine
