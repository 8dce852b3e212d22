#include "platform/tween/TweenPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

constexpr size_t PREFETCH_AHEAD = 8;

// `yes ? a : b`, always without a branch.
float SelectFloat(bool yes, float a, float b) {
  const uint32_t mask = 0u - static_cast<uint32_t>(yes);
  return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & mask) | (std::bit_cast<uint32_t>(b) & ~mask));
}

// The pass being played: the last one once complete.
int PassOf(const TweenCore& t) { return t.complete && t.duration > 0 ? t.loops - 1 : t.completedLoops; }

}  // namespace

inline TweenProgress TweenPlayer::ProgressOf(TweenCore& t, int outerIncrements) {
  const int pass = PassOf(t);
  const bool mirrored = t.loopType == LoopType::Yoyo && pass % 2 == 1;
  const int increments = outerIncrements + (t.loopType == LoopType::Incremental ? pass : 0);
  float linear = t.duration > 0 ? static_cast<float>(t.within * t.inverseDuration) : (t.complete ? 1.0f : 0.0f);
  if (mirrored) linear = 1.0f - linear;
  return {linear, EvaluateEaseInline(t.ease, linear, t.easeParams), increments, t.ease, &t.easeParams};
}

inline bool TweenPlayer::StepWithinPass(TweenCore& t, double dt) {
  // What Advance and Present would do for such a tween, without their questions: the pass does
  // not end, so no loop, completion or kill can follow, and only an update callback could run.
  if (t.complete || !t.started || t.isSequence || t.delayElapsed < t.delay || t.duration <= 0) return false;
  if (t.extras && t.extras->onUpdate) return false;
  if (!(t.within + dt < t.duration - TIME_SLACK)) return false;
  t.advanced = true;
  t.within += dt;
  ++t.epoch;
  TweenAnimator* animator = t.Animator();
  if (!animator) return true;
  // ProgressOf for a pass under way, with the yo-yo's turn chosen without a branch: tweens of
  // different lengths turn at different times, and the choice would be a coin toss.
  const int pass = t.completedLoops;
  const float forwards = static_cast<float>(t.within * t.inverseDuration);
  const bool mirrored = t.loopType == LoopType::Yoyo && pass % 2 == 1;
  const float linear = SelectFloat(mirrored, 1.0f - forwards, forwards);
  const int increments = t.loopType == LoopType::Incremental ? pass : 0;
  animator->Apply({linear, EvaluateEaseInline(t.ease, linear, t.easeParams), increments, t.ease, &t.easeParams});
  return true;
}

void TweenPlayer::Frame(const std::vector<uint32_t>& tweens, double dt, uint64_t frame) {
  // Only the tweens there when the update begins: ones made by callbacks start next frame.
  const size_t count = tweens.size();
  const auto thisFrame = static_cast<uint32_t>(frame);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = tweens[i];
    // The slots are far apart once tweens come and go: ask for the lines a step reads, its
    // own and its animator's, a few tweens ahead.
    if (i + PREFETCH_AHEAD < count) {
      const TweenCore& ahead = pool_[tweens[i + PREFETCH_AHEAD]];
      __builtin_prefetch(&ahead);
      __builtin_prefetch(ahead.storage);
    }
    TweenCore& t = pool_[index];
    if (!t.live || t.nested) continue;
    if (!TargetAlive(t)) {
      Kill(index);
      continue;
    }
    if (!t.playing || t.createdFrame == thisFrame) continue;
    if (!StepWithinPass(t, dt)) Advance(index, dt);
  }
}

void TweenPlayer::Advance(uint32_t index, double dt) {
  TweenCore& t = pool_[index];
  if (t.complete) return;
  t.advanced = true;
  if (t.delayElapsed < t.delay) {
    const double elapsed = t.delayElapsed + dt;
    t.delayElapsed = static_cast<float>(elapsed);
    if (elapsed < t.delay - TIME_SLACK) return;
    // What is left of the frame after the delay already counts as playing time.
    dt = std::max(0.0, elapsed - t.delay);
    t.delayElapsed = t.delay;
  }
  // Most frames stay inside the pass: no need to work out where the time falls.
  if (t.started && !t.isSequence && t.within + dt < t.duration - TIME_SLACK) {
    const Moment before{t.completedLoops, false};
    t.within += dt;
    Present(index, Mode::Update, 0, before);
    return;
  }
  Goto(index, t.Position() + dt, Mode::Update, 0);
}

void TweenPlayer::Complete(uint32_t index) {
  TweenCore& t = pool_[index];
  if (!t.live || t.loops < 0 || t.complete) return;
  t.advanced = true;
  t.delayElapsed = t.delay;
  Goto(index, t.FullDuration(), Mode::Jump, 0);
}

void TweenPlayer::Rewind(uint32_t index) {
  TweenCore& t = pool_[index];
  if (!t.live) return;
  t.playing = false;
  t.delayElapsed = 0;
  if (t.started) {
    Goto(index, 0, Mode::Silent, 0);
  } else {
    ++t.epoch;
    t.within = 0;
    t.completedLoops = 0;
  }
}

void TweenPlayer::Restart(uint32_t index) {
  Rewind(index);
  TweenCore& t = pool_[index];
  if (t.live) t.playing = true;
}

void TweenPlayer::Kill(uint32_t index) {
  TweenCore& t = pool_[index];
  if (!t.live) return;
  t.live = false;
  t.playing = false;
  ++t.generation;
  ++t.epoch;
  dead_.push_back(index);
  if (t.isSequence && t.extras)
    for (const SequenceEntry& e : t.extras->entries)
      if (e.tween) Kill(e.tween);
}

void TweenPlayer::Prepare(TweenCore& s) {
  TweenExtras& x = s.Extras();
  std::stable_sort(x.entries.begin(), x.entries.end(),
                   [](const SequenceEntry& a, const SequenceEntry& b) { return a.start < b.start; });
  if (s.duration <= 0) s.loops = 1;
  x.pass = 0;
  x.sequenceTime = 0;
  x.passBegun = false;
}

bool TweenPlayer::Goto(uint32_t index, double to, Mode mode, int outerIncrements) {
  TweenCore& t = pool_[index];
  if (!t.live) return false;
  if (!TargetAlive(t)) {
    Kill(index);
    return false;
  }
  if (!t.started) {
    t.started = true;
    if (t.isSequence)
      Prepare(t);
    else if (TweenAnimator* a = t.Animator())
      a->Start();
  }
  const Moment before{t.completedLoops, t.complete};
  // Where `to` falls: which pass, and how far into it.
  const double full = t.FullDuration();
  to = std::max(0.0, to);
  const bool done = full > 0 ? to >= full - TIME_SLACK : mode != Mode::Silent;
  if (done) to = full;
  t.complete = done;
  if (t.duration <= 0) {
    t.completedLoops = done ? std::max(1, t.loops) : 0;
    t.within = 0;
  } else if (done) {
    t.completedLoops = t.loops;
    t.within = t.duration;
  } else {
    t.completedLoops = static_cast<int>(std::floor((to + TIME_SLACK) * t.inverseDuration));
    t.within = std::max(0.0, to - t.completedLoops * t.duration);
  }
  return Present(index, mode, outerIncrements, before);
}

bool TweenPlayer::Present(uint32_t index, Mode mode, int outerIncrements, Moment before) {
  TweenCore& t = pool_[index];
  const uint32_t epoch = ++t.epoch;
  const TweenProgress progress = ProgressOf(t, outerIncrements);
  if (t.isSequence) {
    if (!DriveSequence(index, PassOf(t), static_cast<double>(progress.eased) * t.duration, mode, progress.increments))
      return false;
  } else if (TweenAnimator* a = t.Animator()) {
    a->Apply(progress);
  }
  if (mode == Mode::Silent || !t.extras) {
    if (t.complete && !before.complete && t.parent == 0 && t.autoKill && mode != Mode::Silent) Kill(index);
    return true;
  }

  // Callbacks, stopping as soon as one has moved or killed this tween.
  if (!Fire(index, epoch, &TweenExtras::onUpdate)) return false;
  for (int k = before.completedLoops; k < t.completedLoops; ++k)
    if (!Fire(index, epoch, &TweenExtras::onStepComplete)) return false;
  if (t.complete && !before.complete) {
    if (!Fire(index, epoch, &TweenExtras::onComplete)) return false;
    if (t.parent == 0 && t.autoKill) Kill(index);
  }
  return true;
}

bool TweenPlayer::DriveSequence(uint32_t index, int pass, double to, Mode mode, int increments) {
  TweenCore& s = pool_[index];
  TweenExtras& x = *s.extras;
  const bool yoyo = s.loopType == LoopType::Yoyo;
  if (pass > x.pass) {
    // Finish the pass being played, then set everything where the new pass begins.
    const int oldIncrements = s.loopType == LoopType::Incremental ? increments - (pass - x.pass) : increments;
    const double passEnd = yoyo && x.pass % 2 == 1 ? 0.0 : s.duration;
    if (!Drive(index, x.sequenceTime, passEnd, mode, oldIncrements)) return false;
    const double passStart = yoyo && pass % 2 == 1 ? s.duration : 0.0;
    if (passStart != passEnd && !Drive(index, passEnd, passStart, Mode::Silent, increments)) return false;
    x.sequenceTime = passStart;
    // A yo-yo turns where the last pass ended, and what stands there has just been played.
    x.passBegun = yoyo;
  } else if (pass < x.pass) {
    // Back to an earlier pass (a rewind): everything to its start first.
    if (!Drive(index, s.duration, 0.0, Mode::Silent, increments)) return false;
    x.sequenceTime = 0;
  }
  x.pass = pass;
  if (!Drive(index, x.sequenceTime, to, mode, increments)) return false;
  x.sequenceTime = to;
  return true;
}

bool TweenPlayer::Drive(uint32_t index, double from, double to, Mode mode, int increments) {
  TweenCore& s = pool_[index];
  TweenExtras& x = *s.extras;
  const bool includeFrom = !x.passBegun;
  // Only play that runs callbacks counts as having begun the pass.
  if (mode != Mode::Silent) x.passBegun = true;
  // Forwards in time order, backwards in reverse, so of two tweens on one value the later in
  // the direction of play wins.
  const size_t n = x.entries.size();
  if (to >= from) {
    for (size_t i = 0; i < n; ++i)
      if (!DriveEntry(index, x.entries[i], from, to, includeFrom, mode, increments)) return false;
  } else {
    for (size_t i = n; i-- > 0;)
      if (!DriveEntry(index, x.entries[i], from, to, includeFrom, mode, increments)) return false;
    // Back at the very start: a replay from there plays what stands at 0 again.
    if (to <= 0) x.passBegun = false;
  }
  return true;
}

bool TweenPlayer::DriveEntry(uint32_t index, SequenceEntry& e, double from, double to, bool includeFrom, Mode mode,
                             int increments) {
  TweenCore& s = pool_[index];
  if (e.dropped) return true;
  const uint32_t epoch = s.epoch;
  const bool forwards = to >= from;
  if (e.tween == 0) {
    // A callback fires when play crosses its time, in either direction.
    bool crossed = forwards ? (e.start > from || (includeFrom && e.start == from)) && e.start <= to
                            : e.start < from && e.start >= to;
    if (crossed && mode == Mode::Update) return FireEntry(index, epoch, e);
    return true;
  }
  // Not reached yet, or passed already, in this direction.
  const bool passed = e.end < from || (e.end == from && !includeFrom);
  if (forwards ? (e.start > to || passed) : (e.start > from || e.end < to)) return true;
  Goto(e.tween, std::max(0.0, to - e.start), mode, increments);
  if (!s.live || s.epoch != epoch) return false;
  if (!pool_[e.tween].live) {
    e.dropped = true;
    if (NothingLeft(s)) {
      Kill(index);
      return false;
    }
  }
  return true;
}

bool TweenPlayer::NothingLeft(const TweenCore& s) const {
  const TweenExtras& x = *s.extras;
  if (x.onComplete || x.onUpdate || x.onStepComplete) return false;
  return std::all_of(x.entries.begin(), x.entries.end(),
                     [](const SequenceEntry& e) { return e.tween != 0 && e.dropped; });
}

bool TweenPlayer::Fire(uint32_t index, uint32_t epoch, TweenExtras::Callback slot) {
  TweenExtras* x = pool_[index].extras.get();
  if (!x || !(x->*slot)) return true;
  // The extras and the function stay put while it runs: slots are only freed by the sweep,
  // and a callback set meanwhile waits in `deferred`.
  ++x->running;
  (x->*slot)();
  if (--x->running == 0 && !x->deferred.empty()) {
    for (auto& [target, call] : x->deferred) x->*target = std::move(call);
    x->deferred.clear();
  }
  return StillHere(index, epoch);
}

bool TweenPlayer::StillHere(uint32_t index, uint32_t epoch) {
  TweenCore& t = pool_[index];
  if (!t.live || t.epoch != epoch) return false;
  // A callback that destroyed the target ends the tween as silently as any other destruction.
  if (!TargetAlive(t)) {
    Kill(index);
    return false;
  }
  return true;
}

bool TweenPlayer::FireEntry(uint32_t index, uint32_t epoch, SequenceEntry& e) {
  // A sequence cannot change once it runs, so the entry and its function stay put.
  e.callback();
  return StillHere(index, epoch);
}

}  // namespace engine
