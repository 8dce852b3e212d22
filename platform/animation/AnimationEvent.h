#pragma once

#include <string>

namespace engine {

// One event as a receiver hears it. The references stay valid for the duration of the call.
struct AnimationEvent {
  const std::string& function;
  int intParameter;
  float time;               // seconds into the clip
  const std::string& clip;
  const std::string& state;
};

// Implemented by components that want the events of the clips played by an Animator on their
// own object (footsteps, for instance). Only enabled components on active objects hear them.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
