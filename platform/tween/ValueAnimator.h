#pragma once

#include <cmath>
#include <utility>

#include "platform/tween/TweenAnimator.h"

namespace engine {

// The value `amount` of the way from start to end: exactly the end at 1. Amounts past 1 carry
// on by whole changes (incremental loops).
template <class V>
V MixValue(const V& start, const V& end, int increments, float eased) {
  V v = start * (1.0f - eased) + end * eased;
  if (increments != 0) v = v + (end - start) * static_cast<float>(increments);
  return v;
}
// Whole numbers round half to even, so a count passes every value evenly.
inline int MixValue(const int& start, const int& end, int increments, float eased) {
  const double amount = increments + static_cast<double>(eased);
  return static_cast<int>(std::lrint(start + static_cast<double>(end - start) * amount));
}

// A tween of one value from a start to an end: the start is read when the tween first runs,
// or given at once by From. Relative ends are offsets from the start.
template <class V>
class ValueAnimator : public TweenAnimator {
 public:
  explicit ValueAnimator(V end) : end_(std::move(end)) {}

  void Start() override {
    start_ = Read();
    end_ = EffectiveEnd(start_, ResolveEnd(start_));
  }
  void Apply(const TweenProgress& p) override { Write(ValueAt(p)); }

  void SetRelative(bool relative) { relative_ = relative; }
  // Runs from the given end (relative: the current value plus it) back to the current value.
  void FromEnd() {
    V current = Read();
    start_ = relative_ ? current + end_ : end_;
    end_ = EffectiveEnd(start_, current);
    Write(start_);
  }
  // Runs from `from` to the given end.
  void FromValue(V from) {
    start_ = std::move(from);
    end_ = EffectiveEnd(start_, ResolveEnd(Read()));
    Write(start_);
  }

 protected:
  V ValueAt(const TweenProgress& p) const { return MixValue(start_, end_, p.increments, p.eased); }
  virtual V Read() const = 0;
  virtual void Write(const V& value) = 0;
  // The end from the end as given: before the tween starts `end_` holds what was given.
  virtual V ResolveEnd(const V& current) const { return relative_ ? current + end_ : end_; }
  // Where the value really heads from `start` for that end (a rotation may go round instead).
  virtual V EffectiveEnd(const V& /*start*/, const V& end) const { return end; }
  bool relative() const { return relative_; }

 private:
  V start_{};
  V end_;
  bool relative_ = false;
};

}  // namespace engine
