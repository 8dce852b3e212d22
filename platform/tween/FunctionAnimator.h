#pragma once

#include <functional>
#include <utility>

#include "platform/tween/ValueAnimator.h"

namespace engine {

// Any value reached through a getter and a setter.
template <class V>
class FunctionAnimator final : public ValueAnimator<V> {
 public:
  FunctionAnimator(std::function<V()> getter, std::function<void(V)> setter, V end)
      : ValueAnimator<V>(std::move(end)), getter_(std::move(getter)), setter_(std::move(setter)) {}

  // Straight to the setter, without a second virtual call.
  void Apply(const TweenProgress& p) override { setter_(this->ValueAt(p)); }

 protected:
  V Read() const override { return getter_(); }
  void Write(const V& value) override { setter_(value); }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
};

}  // namespace engine
