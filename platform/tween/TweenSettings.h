#pragma once

#include <functional>
#include <utility>

#include "platform/tween/TweenRef.h"

namespace engine {

// The options every tween has, returning the handle's own type so they chain.
template <class Self>
class TweenSettings : public TweenRef {
 public:
  // The curve of the whole tween (the project default is out-quad; sequences default to linear).
  Self& SetEase(Ease ease) {
    this->ApplyEase(ease, EaseParams{});
    return static_cast<Self&>(*this);
  }
  Self& SetEase(Ease ease, const EaseParams& params) {
    this->ApplyEase(ease, params);
    return static_cast<Self&>(*this);
  }
  // Seconds before the first pass; only the first. Set before the tween first runs.
  Self& SetDelay(float seconds) {
    this->ApplyDelay(seconds);
    return static_cast<Self&>(*this);
  }
  // Number of passes, -1 for endless. Set before the tween first runs.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    this->ApplyLoops(loops, type);
    return static_cast<Self&>(*this);
  }
  Self& SetId(TweenId id) {
    this->ApplyId(std::move(id));
    return static_cast<Self&>(*this);
  }
  // What it is found by, and what ends it when destroyed (tweens of a transform or component
  // are bound to it already).
  Self& SetTarget(const TweenTarget& target) {
    this->ApplyTarget(target);
    return static_cast<Self&>(*this);
  }
  // By default a tween is killed once complete; kept, it can be rewound or restarted.
  Self& SetAutoKill(bool autoKill) {
    this->ApplyAutoKill(autoKill);
    return static_cast<Self&>(*this);
  }
  Self& OnComplete(std::function<void()> call) {
    this->ApplyOnComplete(std::move(call));
    return static_cast<Self&>(*this);
  }
  Self& OnUpdate(std::function<void()> call) {
    this->ApplyOnUpdate(std::move(call));
    return static_cast<Self&>(*this);
  }
  // After every pass, the last one included.
  Self& OnStepComplete(std::function<void()> call) {
    this->ApplyOnStepComplete(std::move(call));
    return static_cast<Self&>(*this);
  }

 protected:
  using TweenRef::TweenRef;
  TweenSettings() = default;
  explicit TweenSettings(const TweenRef& other) : TweenRef(other) {}
};

}  // namespace engine
