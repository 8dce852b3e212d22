#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Transform;
}

namespace game {

// What the UI manager needs of the transition overlay on the "UITransition" module.
class TransitionView {
 public:
  virtual ~TransitionView() = default;
  virtual void TransitionStart(engine::Transform& canvas, float duration, std::function<void()> callAfter,
                               std::optional<std::string> setHeaderText, std::optional<std::string> setMiddleText) = 0;
};

}  // namespace game
