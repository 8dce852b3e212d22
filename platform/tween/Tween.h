#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenOptions.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/ValueAnimator.h"

namespace engine {

class TweenService;
struct TweenCore;

// A weak handle to a tween: an index and a generation. Once the tween is killed or done the
// handle is stale: it compares empty and every call on it does nothing. Tweens nested in a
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

// A tween with nothing to set beyond the common options.
class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;
  Tween(const TweenRef& other) : TweenSettings(other) {}  // NOLINT: any handle narrows to this

 private:
  friend class TweenService;
  Tween(TweenService* service, uint32_t index, uint32_t generation) : TweenSettings(service, index, generation) {}
};

// A tween of one value, with a start that can be given and an end that can be relative.
template <class V>
class Tweener final : public TweenSettings<Tweener<V>> {
 public:
  Tweener() = default;

  // The end becomes an offset from the start. Call before From.
  Tweener& SetRelative(bool relative = true) {
    if (auto* a = Animator()) a->SetRelative(relative);
    return *this;
  }
  // Starts at the given end at once and runs to the value the target has now.
  Tweener& From() { return StartFrom([](ValueAnimator<V>& a) { a.FromEnd(); }); }
  // Starts at `start` at once and runs to the given end.
  Tweener& From(V start) { return StartFrom([&](ValueAnimator<V>& a) { a.FromValue(std::move(start)); }); }

 private:
  friend class TweenService;
  Tweener(TweenService* service, uint32_t index, uint32_t generation)
      : TweenSettings<Tweener<V>>(service, index, generation) {}
  ValueAnimator<V>* Animator() const;
  template <class F>
  Tweener& StartFrom(F&& f);
};

template <class V>
ValueAnimator<V>* Tweener<V>::Animator() const {
  TweenCore* core = this->Unstarted();
  return core ? static_cast<ValueAnimator<V>*>(core->animator) : nullptr;
}

template <class V>
template <class F>
Tweener<V>& Tweener<V>::StartFrom(F&& f) {
  TweenCore* core = this->Unstarted();
  if (!core) return *this;
  f(*static_cast<ValueAnimator<V>*>(core->animator));
  core->started = true;
  return *this;
}

}  // namespace engine
