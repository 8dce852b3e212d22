/*
 * Turns a handle into its tween, to read it or set it up. Every call ends up in Core, which tests
 * generation and target afresh, so a stale handle reads as zero or false and its setters do
 * nothing. Getters and setters touch the tween directly, while the controls go to the service,
 * which also turns away tweens nested in a sequence.
 */
#include "platform/tween/TweenRef.h"

#include <algorithm>
#include <limits>

#include "platform/tween/TweenService.h"

namespace engine {

TweenCore* TweenRef::Core() const {
  // The generation is tested before the target is looked at, because the slot may already belong
  // to another tween.
  if (!service_ || !service_->Alive(index_, generation_)) return nullptr;
  TweenCore* t = &service_->player_.pool()[index_];
  // Stale as soon as the target is destroyed, like a reference to it; the update kills it.
  return service_->player_.TargetAlive(*t) ? t : nullptr;
}

TweenCore* TweenRef::Configurable() const {
  TweenCore* t = Core();
  return t && !t->advanced && t->parent == 0 ? t : nullptr;
}

TweenCore* TweenRef::Unstarted() const {
  TweenCore* t = Configurable();
  return t && !t->started ? t : nullptr;
}

void TweenRef::Kill(bool complete) const {
  if (service_) service_->Kill(*this, complete);
}
void TweenRef::Complete() const {
  if (service_) service_->Complete(*this);
}
void TweenRef::Rewind() const {
  if (service_) service_->Rewind(*this);
}
void TweenRef::Restart() const {
  if (service_) service_->Restart(*this);
}
void TweenRef::Pause() const {
  if (service_) service_->Pause(*this);
}
void TweenRef::Play() const {
  if (service_) service_->Play(*this);
}

bool TweenRef::IsPlaying() const {
  TweenCore* t = Core();
  return t && t->playing && !t->complete;
}

bool TweenRef::IsComplete() const {
  TweenCore* t = Core();
  return t && t->complete;
}

float TweenRef::Duration(bool includeLoops) const {
  TweenCore* t = Core();
  if (!t) return 0.0f;
  return static_cast<float>(includeLoops ? t->FullDuration() : t->duration);
}

float TweenRef::Delay() const {
  TweenCore* t = Core();
  return t ? static_cast<float>(t->delay) : 0.0f;
}

int TweenRef::CompletedLoops() const {
  TweenCore* t = Core();
  return t ? t->completedLoops : 0;
}

float TweenRef::Elapsed(bool includeLoops) const {
  TweenCore* t = Core();
  if (!t) return 0.0f;
  if (includeLoops) return static_cast<float>(t->Position());
  return static_cast<float>(t->complete ? t->duration : t->within);
}

// The order of the tests matters: a complete tween gives 1 even when its duration is zero, and the
// zero test then guards the divisions. An endless tween has no full length, so it gives the share
// of its current pass even with loops asked for: 0.5 s into a 2 s pass is 0.25 either way.
float TweenRef::ElapsedPercentage(bool includeLoops) const {
  TweenCore* t = Core();
  if (!t) return 0.0f;
  if (t->complete) return 1.0f;
  if (t->duration <= 0) return 0.0f;
  if (includeLoops && t->loops > 0) return static_cast<float>(t->Position() / t->FullDuration());
  return Elapsed(false) / static_cast<float>(t->duration);
}

// Goes through Core, so the ease can change in mid-run or inside a sequence; delay and loops need
// Configurable, as they decide when the tween runs.
void TweenRef::ApplyEase(Ease ease, const EaseParams& params) const {
  if (TweenCore* t = Core()) {
    t->ease = ease;
    t->easeParams = params;
  }
}

void TweenRef::ApplyDelay(float seconds) const {
  if (TweenCore* t = Configurable()) t->delay = std::max(0.0f, seconds);
}

void TweenRef::ApplyLoops(int loops, LoopType type) const {
  if (TweenCore* t = Configurable()) {
    // Any negative count means endless and is stored as -1; zero becomes one pass. So -5 gives -1,
    // 0 gives 1 and 3 stays 3.
    t->loops = loops < 0 ? -1 : std::max(1, loops);
    t->loopType = type;
  }
}

void TweenRef::ApplyId(TweenId id) const {
  if (TweenCore* t = Core()) t->Extras().id = std::move(id);
}

void TweenRef::ApplyTarget(const TweenTarget& target) const {
  if (TweenCore* t = Core()) t->SetTarget(target);
}

void TweenRef::ApplyAutoKill(bool autoKill) const {
  if (TweenCore* t = Core()) t->autoKill = autoKill;
}

void TweenRef::ApplyOnComplete(std::function<void()> call) const {
  if (TweenCore* t = Core()) t->Extras().Set(&TweenExtras::onComplete, std::move(call));
}

void TweenRef::ApplyOnUpdate(std::function<void()> call) const {
  if (TweenCore* t = Core()) t->Extras().Set(&TweenExtras::onUpdate, std::move(call));
}

void TweenRef::ApplyOnStepComplete(std::function<void()> call) const {
  if (TweenCore* t = Core()) t->Extras().Set(&TweenExtras::onStepComplete, std::move(call));
}

}  // namespace engine
