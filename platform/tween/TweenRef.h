#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTarget.h"

namespace engine {

class TweenService;
struct TweenCore;

// A weak handle to a tween: an index and a generation. Once the tween is killed or done, or
// its target destroyed, the handle is stale: it compares empty and every call on it does
// nothing. Tweens nested in a
// sequence follow their sequence and ignore the controls below. A handle must not outlive
// the world of its tween.
class TweenRef {
 public:
  TweenRef() = default;

  bool IsValid() const { return Core() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  bool operator==(std::nullptr_t) const { return !IsValid(); }
  bool operator==(const TweenRef& o) const {
    return service_ == o.service_ && index_ == o.index_ && generation_ == o.generation_;
  }

  // With `complete`, the tween first jumps to its end and runs its completion.
  void Kill(bool complete = false) const;
  void Complete() const;
  // Back to the start values, delay included, and paused.
  void Rewind() const;
  void Restart() const;
  void Pause() const;
  void Play() const;

  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration(bool includeLoops = false) const;  // endless: infinity with loops
  float Delay() const;
  float Elapsed(bool includeLoops = true) const;
  // 0..1; without loops, of the current pass (yo-yo passes count forwards both ways).
  float ElapsedPercentage(bool includeLoops = true) const;
  int CompletedLoops() const;

 protected:
  TweenRef(TweenService* service, uint32_t index, uint32_t generation)
      : service_(service), index_(index), generation_(generation) {}
  // The tween, or null when the handle is stale.
  TweenCore* Core() const;
  // The tween while its timing can still change: neither running yet nor in a sequence.
  TweenCore* Configurable() const;
  // The tween while its start can still change as well: configurable, no start taken yet, and
  // its target alive to read.
  TweenCore* Unstarted() const;

  void ApplyEase(Ease ease, const EaseParams& params) const;
  void ApplyDelay(float seconds) const;
  void ApplyLoops(int loops, LoopType type) const;
  void ApplyId(TweenId id) const;
  void ApplyTarget(const TweenTarget& target) const;
  void ApplyAutoKill(bool autoKill) const;
  void ApplyOnComplete(std::function<void()> call) const;
  void ApplyOnUpdate(std::function<void()> call) const;
  void ApplyOnStepComplete(std::function<void()> call) const;

 private:
  friend class TweenService;
  friend class Sequence;
  TweenService* service_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
