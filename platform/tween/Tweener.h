#pragma once

#include <utility>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSettings.h"
#include "platform/tween/ValueAnimator.h"

namespace engine {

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
  return core ? static_cast<ValueAnimator<V>*>(core->Animator()) : nullptr;
}

template <class V>
template <class F>
Tweener<V>& Tweener<V>::StartFrom(F&& f) {
  TweenCore* core = this->Unstarted();
  if (!core) return *this;
  f(*static_cast<ValueAnimator<V>*>(core->Animator()));
  core->started = true;
  return *this;
}

}  // namespace engine
