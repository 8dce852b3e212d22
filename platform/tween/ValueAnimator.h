#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "platform/tween/TweenAnimator.h"

namespace engine {

template <class V>
V MixValue(const V& start, const V& change, float amount) {
  return start + change * amount;
}
// Whole numbers round half to even, so a count passes every value evenly.
inline int MixValue(const int& start, const int& change, float amount) {
  return static_cast<int>(std::lrint(start + static_cast<double>(change) * amount));
}

// A tween of one value from a start to an end: the start is read when the tween first runs,
// or given at once by From. Relative ends are offsets from the start.
template <class V>
class ValueAnimator : public TweenAnimator {
 public:
  explicit ValueAnimator(V end) : change_(std::move(end)) {}

  void Start() override {
    start_ = Read();
    change_ = Change(start_, ResolveEnd(start_));
  }
  void Apply(const TweenProgress& p) override { Write(ValueAt(p)); }

  void SetRelative(bool relative) { relative_ = relative; }
  // Runs from the given end (relative: the current value plus it) back to the current value.
  void FromEnd() {
    V current = Read();
    start_ = relative_ ? current + change_ : change_;
    change_ = Change(start_, current);
    Write(start_);
  }
  // Runs from `from` to the given end.
  void FromValue(V from) {
    start_ = std::move(from);
    change_ = Change(start_, ResolveEnd(Read()));
    Write(start_);
  }

 protected:
  V ValueAt(const TweenProgress& p) const {
    return MixValue(start_, change_, static_cast<float>(p.increments) + p.eased);
  }
  virtual V Read() const = 0;
  virtual void Write(const V& value) = 0;
  // The end, from the end as given (held in the change until the start is known).
  virtual V ResolveEnd(const V& current) const { return relative_ ? current + change_ : change_; }
  virtual V Change(const V& start, const V& end) const { return end - start; }
  bool relative() const { return relative_; }

 private:
  V start_{};
  V change_;
  bool relative_ = false;
};

// Any value reached through a getter and a setter.
template <class V>
class FunctionAnimator final : public ValueAnimator<V> {
 public:
  FunctionAnimator(std::function<V()> getter, std::function<void(V)> setter, V end)
      : ValueAnimator<V>(std::move(end)), getter_(std::move(getter)), setter_(std::move(setter)) {}

 protected:
  V Read() const override { return getter_(); }
  void Write(const V& value) override { setter_(value); }

 private:
  std::function<V()> getter_;
  std::function<void(V)> setter_;
};

}  // namespace engine
