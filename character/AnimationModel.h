#pragma once

#include <string>
#include <utility>

namespace game {

// How one animation is driven: the controller parameter (or state) it names, whether that is
// a bool/integer state or a trigger, and how it treats requests that arrive while it plays.
class AnimationModel {
 public:
  AnimationModel(std::string animName, bool isState, bool isNoninterruptable, bool shouldResetWhenTriggeredAgain)
      : isNoninterruptable(isNoninterruptable),
        shouldResetWhenTriggeredAgain(shouldResetWhenTriggeredAgain),
        animName_(std::move(animName)),
        isState_(isState) {}

  const std::string& animName() const { return animName_; }
  bool isState() const { return isState_; }

  // While current, only requests that ask to interrupt replace it.
  bool isNoninterruptable;
  // A request for the animation already current fires it again.
  bool shouldResetWhenTriggeredAgain;

 private:
  std::string animName_;
  bool isState_;
};

}  // namespace game
