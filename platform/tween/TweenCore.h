#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenAnimator.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTarget.h"

namespace engine {

// One timed item of a sequence: a nested tween, or a callback when `tween` is 0.
struct SequenceEntry {
  double start = 0;
  double end = 0;
  uint32_t tween = 0;
  std::function<void()> callback;
  bool dropped = false;  // its target is gone; the sequence plays on without it
};

// The parts of a tween most tweens never use: kept apart so the running loop stays small.
struct TweenExtras {
  using Callback = std::function<void()> TweenExtras::*;

  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  // Callbacks run in place; one set while this tween's callbacks run waits until they return,
  // so a callback never replaces itself while it runs.
  int running = 0;
  std::vector<std::pair<Callback, std::function<void()>>> deferred;
  TweenId id;
  // Sequences: the entries in time order once the sequence starts, where Join inserts, and
  // the pass and the sequence time its entries were last brought to.
  std::vector<SequenceEntry> entries;
  double lastInsert = 0;
  int pass = 0;
  double sequenceTime = 0;
  bool passBegun = false;

  void Set(Callback slot, std::function<void()> call) {
    if (running > 0)
      deferred.emplace_back(slot, std::move(call));
    else
      this->*slot = std::move(call);
  }
  void Clear() {
    onComplete = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    running = 0;
    deferred.clear();
    id = TweenId();
    entries.clear();
    lastInsert = 0;
    pass = 0;
    sequenceTime = 0;
    passBegun = false;
  }
};

// A tween as the service keeps it, in a pool slot that never moves. Handles name it by index
// and generation; the generation changes the moment it is killed.
struct alignas(64) TweenCore {
  static constexpr size_t INLINE_BYTES = 112;  // four cache lines in all

  // Read every frame, all in the first cache line: a tween that moves on within its pass reads
  // this line and its animator's, the next one, and nothing else.
  double within = 0;       // time into the current pass (the pass number: completedLoops)
  double duration = 0;     // one pass
  double inverseDuration = 0;
  std::unique_ptr<TweenExtras> extras;
  EntityId bound{};        // target.bound(), where the frame looks for it
  float delay = 0;
  float delayElapsed = 0;
  uint32_t createdFrame = 0;  // low bits of the frame number: enough to tell this frame
  uint32_t epoch = 0;      // changes on every jump and kill, so a callback's effect is seen
  int completedLoops = 0;
  bool live : 1 = false;
  bool playing : 1 = false;
  bool started : 1 = false;    // start values taken
  bool advanced : 1 = false;   // has been updated at least once
  bool complete : 1 = false;
  bool isSequence : 1 = false;
  bool nested : 1 = false;     // parent != 0
  bool hasAnimator : 1 = false;
  bool heapAnimator : 1 = false;  // the animator lives on the heap, its address in `storage`
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  // The animator from the second cache line on.
  alignas(std::max_align_t) std::byte storage[INLINE_BYTES];

  // Read when something happens to the tween.
  TweenTarget target;      // set through SetTarget, which keeps `bound`
  uint32_t generation = 1;
  uint32_t parent = 0;     // the sequence driving it; 0 when it runs on its own (SetParent)
  int loops = 1;           // -1: endless
  bool autoKill = true;
  EaseParams easeParams;

  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  ~TweenCore() { DestroyAnimator(); }

  // Time played, all passes together, delay excluded.
  double Position() const { return complete ? FullDuration() : completedLoops * duration + within; }
  double FullDuration() const {
    if (duration <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
  }
  void SetDuration(double seconds) {
    duration = seconds > 0 ? seconds : 0;
    inverseDuration = duration > 0 ? 1.0 / duration : 0;
  }
  void SetTarget(const TweenTarget& t) {
    target = t;
    bound = t.bound();
  }
  void SetParent(uint32_t sequence) {
    parent = sequence;
    nested = sequence != 0;
  }
  TweenAnimator* Animator() const {
    if (!hasAnimator) return nullptr;
    if (heapAnimator) return *std::launder(reinterpret_cast<TweenAnimator* const*>(storage));
    return std::launder(reinterpret_cast<TweenAnimator*>(const_cast<std::byte*>(storage)));
  }
  TweenExtras& Extras() {
    if (!extras) extras = std::make_unique<TweenExtras>();
    return *extras;
  }

  template <class A, class... Args>
  A& EmplaceAnimator(Args&&... args) {
    DestroyAnimator();
    A* a;
    if constexpr (sizeof(A) <= INLINE_BYTES && alignof(A) <= alignof(std::max_align_t)) {
      a = new (storage) A(std::forward<Args>(args)...);
      heapAnimator = false;
    } else {
      a = new A(std::forward<Args>(args)...);
      new (storage) TweenAnimator*(a);
      heapAnimator = true;
    }
    hasAnimator = true;
    return *a;
  }
  void DestroyAnimator();
};

}  // namespace engine
