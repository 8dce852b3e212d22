/*
 * Turns state and parameter names into vector indices, by scan for states and by hash map for
 * parameters; unknown names give -1.
 */
#include "platform/animation/AnimatorController.h"

namespace engine {

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  auto it = parameterIndex_.find(parameterName);
  return it == parameterIndex_.end() ? -1 : it->second;
}

}  // namespace engine
