/*
 * Builds a timeline of child tweens and callbacks, kept as entries with start and end seconds.
 * Methods that add a tween get the sequence's core from Building, check the child with Nestable
 * and let Nest record it and extend the duration. When either core is gone the call adds nothing
 * and still returns the sequence for chaining. Building must finish before the sequence runs or is
 * nested itself.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/TweenService.h"

namespace engine {

TweenCore* Sequence::Building() const {
  TweenCore* s = Core();
  if (s && (s->advanced || s->started || s->parent != 0))
    throw std::logic_error("Sequence: cannot add to a sequence that has run or sits in another sequence");
  return s;
}

TweenCore* Sequence::Nestable(const TweenCore& s, const TweenRef& tween) const {
  TweenCore* t = tween.Core();
  if (!t) return nullptr;
  if (tween.service_ != service_) throw std::logic_error("Sequence: the tween belongs to another world");
  if (t == &s) throw std::logic_error("Sequence: cannot put a sequence in itself");
  if (t->parent != 0) throw std::logic_error("Sequence: the tween is in a sequence already");
  if (t->advanced) throw std::logic_error("Sequence: the tween has run on its own already");
  // An endless child would have no end to record on the timeline, so a negative loop count becomes
  // a single run.
  if (t->loops < 0) t->loops = 1;
  return t;
}

void Sequence::Nest(TweenCore& s, TweenCore& t, uint32_t tIndex, double at) {
  // The tween's delay becomes its place on the timeline.
  const double start = at + t.delay;
  // Cleared because `start` already includes it; otherwise the child would wait twice. A delay of
  // 0.5 placed at 2 gives a start of 2.5.
  t.delay = t.delayElapsed = 0;
  t.SetParent(index_);
  t.playing = true;
  TweenExtras& x = s.Extras();
  x.entries.push_back({start, start + t.FullDuration(), tIndex, nullptr, false});
  x.lastInsert = start;
  // A child placed inside the existing timeline leaves the duration unchanged; only one ending
  // later extends it.
  s.SetDuration(std::max(s.duration, start + t.FullDuration()));
  service_->OnNested();
}

void Sequence::Shift(TweenCore& s, double seconds) {
  // Callbacks are entries too and move with the tweens. lastInsert moves along so that a later
  // Join still meets the same tween.
  TweenExtras& x = s.Extras();
  for (SequenceEntry& e : x.entries) {
    e.start += seconds;
    e.end += seconds;
  }
  x.lastInsert += seconds;
  s.SetDuration(s.duration + seconds);
}

Sequence& Sequence::Append(const TweenRef& tween) {
  TweenCore* s = Building();
  if (TweenCore* t = s ? Nestable(*s, tween) : nullptr) Nest(*s, *t, tween.index_, s->duration);
  return *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  TweenCore* s = Building();
  // lastInsert includes the previous child's delay, so the joined tween is placed where that one
  // starts moving. Intervals and callbacks do not change it.
  if (TweenCore* t = s ? Nestable(*s, tween) : nullptr) Nest(*s, *t, tween.index_, s->Extras().lastInsert);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) {
  TweenCore* s = Building();
  if (TweenCore* t = s ? Nestable(*s, tween) : nullptr) Nest(*s, *t, tween.index_, std::max(0.0f, atSeconds));
  return *this;
}

Sequence& Sequence::Prepend(const TweenRef& tween) {
  TweenCore* s = Building();
  if (TweenCore* t = s ? Nestable(*s, tween) : nullptr) {
    // Must come before Nest, which clears the delay read here. A delay of 0.5 and a full duration
    // of 2 push the old entries back by 2.5.
    Shift(*s, t->delay + t->FullDuration());
    Nest(*s, *t, tween.index_, 0.0);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* s = Building()) s->SetDuration(s->duration + std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenCore* s = Building()) Shift(*s, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  if (TweenCore* s = Building()) InsertCallback(static_cast<float>(s->duration), std::move(call));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
  TweenCore* s = Building();
  if (!s || !call) return *this;
  const double at = std::max(0.0f, atSeconds);
  // A callback has equal start and end times and carries the function in place of a tween index.
  s->Extras().entries.push_back({at, at, 0, std::move(call), false});
  s->SetDuration(std::max(s->duration, at));
  return *this;
}

// Takes no time, so nothing is shifted. The entry is still added at the back of the list, behind
// others that start at 0.
Sequence& Sequence::PrependCallback(std::function<void()> call) { return InsertCallback(0.0f, std::move(call)); }

}  // namespace engine
