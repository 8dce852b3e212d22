#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

// A tween made of tweens and callbacks placed on one timeline. Append puts a tween after
// everything so far, Join starts it with the tween placed last, Insert at a given time; a
// tween's own delay moves it later on the timeline. The sequence's delay, loops, ease and
// callbacks apply to the timeline as a whole; the tweens in it keep their own eases and
// loops (endless ones play once). Each tween in it takes its start values when play first
// reaches it. Build a sequence before it first runs; a tween put in it must not have run.
class Sequence final : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(const TweenRef& tween);
  Sequence& Join(const TweenRef& tween);
  Sequence& Insert(float atSeconds, const TweenRef& tween);
  // At the very start, moving everything else later by its length.
  Sequence& Prepend(const TweenRef& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(float atSeconds, std::function<void()> call);
  Sequence& PrependCallback(std::function<void()> call);

 private:
  friend class TweenService;
  Sequence(TweenService* service, uint32_t index, uint32_t generation)
      : TweenSettings(service, index, generation) {}
  // The sequence while it can be added to; null when stale. Throws once it has run.
  TweenCore* Building() const;
  // The tween to put in, or null when its handle is stale. Throws on a tween that cannot go in.
  TweenCore* Nestable(const TweenCore& sequence, const TweenRef& tween) const;
  void Nest(TweenCore& sequence, TweenCore& tween, uint32_t tweenIndex, double at);
  void Shift(TweenCore& sequence, double seconds);
};

}  // namespace engine
