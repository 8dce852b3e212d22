/*
 * Makes the tweens, moves them once a frame and controls them by handle, target or id. A new tween
 * takes a slot from the pool and joins active_; Update lets the player advance that list, then
 * sweeps out what has ended or was nested in a sequence. A kill only marks a tween and notes it as
 * dead, so list positions and slots hold still while callbacks run, and the sweep alone gives
 * slots back. The controls by target and by id share one walk over the list, ControlEach, and
 * differ only in their match and action.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/tween/CounterAnimator.h"
#include "platform/tween/JumpAnimator.h"
#include "platform/tween/LookAtAnimator.h"
#include "platform/tween/PathAnimator.h"
#include "platform/tween/RotateAnimator.h"
#include "platform/tween/ShakeAnimator.h"
#include "platform/tween/TransformAxisAnimator.h"
#include "platform/tween/TransformVectorAnimator.h"
#include "platform/tween/TypingAnimator.h"

namespace engine {

// The random source takes its seed from the world's, so equal world seeds give equal shakes and
// scrambles; the constant mixed in keeps its sequence from being the world's own.
TweenService::TweenService(World& world)
    : world_(world), player_(world), random_(world.random().Seed() ^ 0x7765656e7477ULL) {
  // The hook keeps `this`, so the service must stay at its address for as long as the world runs
  // its phases.
  world.AddPhaseHook(FramePhase::Tweens, [this](float dt) { Update(dt); });
}

// ---------------------------------------------------------------------------------------------
// The frame

void TweenService::Update(float dt) {
  // By index: callbacks may add tweens to the list while it is walked.
  player_.Frame(active_, dt, world_.time().frameCount);
  // Only after the walk: a slot released during it could be handed to a tween made by a callback
  // while the walk still holds the old index.
  Sweep();
}

// Drops dead and nested tweens from active_, then frees the dead ones' slots. Both belong in the
// same sweep: an index left in the list would be there twice once Acquire handed it out again, and
// its tween would move twice a frame. Nesting kills nothing, so the flag is what brings a sweep
// about when no tween has died. The erase keeps the others in creation order.
void TweenService::Sweep() {
  std::vector<uint32_t>& dead = player_.dead();
  if (dead.empty() && !nestedSinceSweep_) return;
  TweenPool& pool = player_.pool();
  std::erase_if(active_, [&](uint32_t i) { return !pool[i].live || pool[i].parent != 0; });
  for (uint32_t i : dead) pool.Release(i);
  dead.clear();
  nestedSinceSweep_ = false;
}

// ---------------------------------------------------------------------------------------------
// Making tweens

uint32_t TweenService::Create(const TweenTarget& target, float duration) {
  // The tween is listed before it has an animator: Make builds one straight after, with no
  // callback run in between, and a sequence goes without. The creation frame is stored so that the
  // player can leave the tween alone until the next frame.
  const uint32_t index = player_.pool().Acquire();
  TweenCore& t = player_.pool()[index];
  t.SetDuration(duration);
  t.SetTarget(target);
  t.ease = DEFAULT_EASE;
  t.createdFrame = static_cast<uint32_t>(world_.time().frameCount);
  active_.push_back(index);
  return index;
}

// The animator takes the property as a template argument, so the runtime value picks one of three
// instantiations here. LocalScale breaks out to the last return, which gives every path a value
// without a default case. The transform is passed twice to Make: first as the target the tween is
// bound to and found by, then as an argument for the animator.
Tweener<Vector3> TweenService::VectorTween(Transform& t, TransformProperty property, Vector3 end, float duration) {
  switch (property) {
    case TransformProperty::Position:
      return Make<Tweener<Vector3>, TransformVectorAnimator<TransformProperty::Position>>(t, duration, t, end);
    case TransformProperty::LocalPosition:
      return Make<Tweener<Vector3>, TransformVectorAnimator<TransformProperty::LocalPosition>>(t, duration, t, end);
    case TransformProperty::LocalScale: break;
  }
  return Make<Tweener<Vector3>, TransformVectorAnimator<TransformProperty::LocalScale>>(t, duration, t, end);
}

// Unlike VectorTween, this hands property and axis to the animator as plain values; the axis is 0,
// 1 or 2 for x, y or z.
Tweener<float> TweenService::AxisTween(Transform& t, TransformProperty property, int axis, float end, float duration) {
  return Make<Tweener<float>, TransformAxisAnimator>(t, duration, t, property, axis, end);
}

Tweener<Vector3> TweenService::Move(Transform& t, Vector3 end, float duration) {
  return VectorTween(t, TransformProperty::Position, end, duration);
}
Tweener<float> TweenService::MoveX(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::Position, 0, end, duration);
}
Tweener<float> TweenService::MoveY(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::Position, 1, end, duration);
}
Tweener<float> TweenService::MoveZ(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::Position, 2, end, duration);
}
Tweener<Vector3> TweenService::LocalMove(Transform& t, Vector3 end, float duration) {
  return VectorTween(t, TransformProperty::LocalPosition, end, duration);
}
Tweener<float> TweenService::LocalMoveX(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::LocalPosition, 0, end, duration);
}
Tweener<float> TweenService::LocalMoveY(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::LocalPosition, 1, end, duration);
}
Tweener<float> TweenService::LocalMoveZ(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::LocalPosition, 2, end, duration);
}
Tweener<Vector3> TweenService::Scale(Transform& t, Vector3 end, float duration) {
  return VectorTween(t, TransformProperty::LocalScale, end, duration);
}
Tweener<Vector3> TweenService::Scale(Transform& t, float uniformEnd, float duration) {
  return VectorTween(t, TransformProperty::LocalScale, Vector3::One() * uniformEnd, duration);
}
Tweener<float> TweenService::ScaleX(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::LocalScale, 0, end, duration);
}
Tweener<float> TweenService::ScaleY(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::LocalScale, 1, end, duration);
}
Tweener<float> TweenService::ScaleZ(Transform& t, float end, float duration) {
  return AxisTween(t, TransformProperty::LocalScale, 2, end, duration);
}

Tween TweenService::Jump(Transform& t, Vector3 end, float power, int jumps, float duration) {
  return Make<Tween, JumpAnimator>(t, duration, t, TransformProperty::Position, end, power, jumps);
}
Tween TweenService::LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration) {
  return Make<Tween, JumpAnimator>(t, duration, t, TransformProperty::LocalPosition, end, power, jumps);
}

// The bool is what sets the two rotations apart: false here for world space, true in LocalRotate.
Tweener<Vector3> TweenService::Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Make<Tweener<Vector3>, RotateAnimator>(t, duration, t, false, endEuler, mode);
}
Tweener<Vector3> TweenService::LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Make<Tweener<Vector3>, RotateAnimator>(t, duration, t, true, endEuler, mode);
}
Tween TweenService::LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up) {
  return Make<Tween, LookAtAnimator>(t, duration, t, worldPoint, up);
}

Tween TweenService::Path(Transform& t, std::vector<Vector3> points, float duration, PathType type, int resolution) {
  return Make<Tween, PathAnimator>(t, duration, t, TransformProperty::Position, std::move(points), type, resolution);
}
Tween TweenService::LocalPath(Transform& t, std::vector<Vector3> points, float duration, PathType type,
                              int resolution) {
  return Make<Tween, PathAnimator>(t, duration, t, TransformProperty::LocalPosition, std::move(points), type,
                                   resolution);
}

Tween TweenService::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  // The duration is given twice, to the tween for its timing and to the animator for the shake
  // itself.
  return Make<Tween, ShakeAnimator>(t, duration, t, random_, duration, strength, vibrato, randomness, fadeOut);
}

Tweener<float> TweenService::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                                  float duration) {
  auto read = [getter] { return getter().a; };
  // Reads the colour again at each write: one captured at the start would undo any change made to
  // the other channels during the fade.
  auto write = [getter, setter](float alpha) { setter(getter().WithAlpha(alpha)); };
  return To<float>(read, write, endAlpha, duration);
}

Tween TweenService::Counter(std::function<void(const std::string&)> setter, int from, int to, float duration,
                            bool thousandsSeparator) {
  // With an empty target no object's end stops the tween, so whatever the setter captures must
  // stay valid until the tween is killed or done. The same holds for Type below.
  return Make<Tween, CounterAnimator>(TweenTarget(), duration, std::move(setter), from, to, thousandsSeparator);
}

Tween TweenService::Type(std::function<std::string()> getter, std::function<void(const std::string&)> setter,
                         std::string text, float duration, ScrambleMode scramble) {
  return Make<Tween, TypingAnimator>(TweenTarget(), duration, std::move(getter), std::move(setter), std::move(text),
                                     scramble, random_);
}

// Starts with no length, no target and no animator. Linear replaces the default curve set by
// Create, as the tweens inside have eases of their own. Calling Extras makes sure the sequence has
// its extras from the start.
engine::Sequence TweenService::Sequence() {
  const uint32_t index = Create(TweenTarget(), 0.0f);
  TweenCore& t = player_.pool()[index];
  t.isSequence = true;
  t.ease = Ease::Linear;
  t.Extras();
  return engine::Sequence(this, index, t.generation);
}

// ---------------------------------------------------------------------------------------------
// Control

bool TweenService::Alive(uint32_t index, uint32_t generation) const {
  // Index 0 and indices not yet handed out are refused before the slot is read. The generation
  // moves on at a kill, so a handle with index 5 and generation 3 stays stale even when slot 5 is
  // given to a new tween. The target is not tested here; TweenRef::Core does that.
  if (!player_.pool().Contains(index)) return false;
  const TweenCore& t = player_.pool()[index];
  return t.live && t.generation == generation;
}

// A handle of another service is refused first, since its index counts in that service's pool. A
// nested tween gives null, which is why the controls below pass it over.
TweenCore* TweenService::Find(const TweenRef& tween) {
  if (tween.service_ != this) return nullptr;
  TweenCore* t = tween.Core();
  return t && t->parent == 0 ? t : nullptr;
}

void TweenService::Apply(uint32_t index, Control control) {
  TweenCore& t = player_.pool()[index];
  switch (control) {
    // Completing runs callbacks, which may kill this tween or make others. The index still names
    // the same tween for the kill that follows, because slots are freed only in Sweep. An endless
    // tween ignores the completion and is just killed.
    case Control::KillCompleted: player_.Complete(index); [[fallthrough]];
    case Control::Kill: player_.Kill(index); break;
    case Control::Complete: player_.Complete(index); break;
    case Control::Rewind: player_.Rewind(index); break;
    case Control::Restart: player_.Restart(index); break;
    case Control::Pause: t.playing = false; break;
    // Play does not set a complete tween going again; that takes Restart.
    case Control::Play: t.playing = !t.complete; break;
  }
}

void TweenService::Kill(const TweenRef& tween, bool complete) {
  if (Find(tween)) Apply(tween.index_, complete ? Control::KillCompleted : Control::Kill);
}
void TweenService::Complete(const TweenRef& tween) {
  if (Find(tween)) Apply(tween.index_, Control::Complete);
}
void TweenService::Rewind(const TweenRef& tween) {
  if (Find(tween)) Apply(tween.index_, Control::Rewind);
}
void TweenService::Restart(const TweenRef& tween) {
  if (Find(tween)) Apply(tween.index_, Control::Restart);
}
void TweenService::Pause(const TweenRef& tween) {
  if (Find(tween)) Apply(tween.index_, Control::Pause);
}
void TweenService::Play(const TweenRef& tween) {
  if (Find(tween)) Apply(tween.index_, Control::Play);
}

// Applies a control to each matching tween that runs on its own, and returns how many it reached.
// With three tweens on a target, one nested and one already killed, the result is 1.
template <class Match>
int TweenService::ControlEach(Match match, Control control) {
  TweenPool& pool = player_.pool();
  int reached = 0;
  // Tweens made by callbacks on the way are left alone.
  const size_t count = active_.size();
  // By index, because a callback run by Apply may append to active_ and move its storage. Nothing
  // is erased before the sweep, so positions below `count` keep their tweens.
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    TweenCore& t = pool[index];
    // Tweens killed earlier in this walk are still listed, and so are those nested since the last
    // sweep; the latter follow their sequence.
    if (!t.live || t.parent != 0) continue;
    if (!player_.TargetAlive(t)) {
      // Its target's memory may already hold something else: never match it.
      player_.Kill(index);
      continue;
    }
    if (!match(t)) continue;
    // Counts matches, not changes: pausing a tween that is already paused still adds one.
    ++reached;
    Apply(index, control);
  }
  return reached;
}

int TweenService::KillTarget(const TweenTarget& target, bool complete) {
  return ControlEach([&](const TweenCore& t) { return target.Matches(t.target); },
                     complete ? Control::KillCompleted : Control::Kill);
}
int TweenService::CompleteTarget(const TweenTarget& target) {
  return ControlEach([&](const TweenCore& t) { return target.Matches(t.target); }, Control::Complete);
}
int TweenService::RewindTarget(const TweenTarget& target) {
  return ControlEach([&](const TweenCore& t) { return target.Matches(t.target); }, Control::Rewind);
}
int TweenService::RestartTarget(const TweenTarget& target) {
  return ControlEach([&](const TweenCore& t) { return target.Matches(t.target); }, Control::Restart);
}
int TweenService::PauseTarget(const TweenTarget& target) {
  return ControlEach([&](const TweenCore& t) { return target.Matches(t.target); }, Control::Pause);
}
int TweenService::PlayTarget(const TweenTarget& target) {
  return ControlEach([&](const TweenCore& t) { return target.Matches(t.target); }, Control::Play);
}

// An unset id matches nothing; otherwise a call with an empty id would reach tweens that have
// extras but were never given an id. Null extras mean that no id was set.
static bool HasId(const TweenCore& t, const TweenId& id) { return id.IsSet() && t.extras && t.extras->id == id; }

int TweenService::KillId(const TweenId& id, bool complete) {
  return ControlEach([&](const TweenCore& t) { return HasId(t, id); }, complete ? Control::KillCompleted : Control::Kill);
}
int TweenService::CompleteId(const TweenId& id) {
  return ControlEach([&](const TweenCore& t) { return HasId(t, id); }, Control::Complete);
}
int TweenService::RewindId(const TweenId& id) {
  return ControlEach([&](const TweenCore& t) { return HasId(t, id); }, Control::Rewind);
}
int TweenService::RestartId(const TweenId& id) {
  return ControlEach([&](const TweenCore& t) { return HasId(t, id); }, Control::Restart);
}
int TweenService::PauseId(const TweenId& id) {
  return ControlEach([&](const TweenCore& t) { return HasId(t, id); }, Control::Pause);
}
int TweenService::PlayId(const TweenId& id) {
  return ControlEach([&](const TweenCore& t) { return HasId(t, id); }, Control::Play);
}

// Nested tweens end with their sequence and are not counted, nor are tweens whose target was
// already gone.
int TweenService::KillAll(bool complete) {
  return ControlEach([](const TweenCore&) { return true; }, complete ? Control::KillCompleted : Control::Kill);
}

// Paused tweens count too, as `playing` is not looked at. A tween whose target is gone is only
// passed over here, while ControlEach kills it.
bool TweenService::IsTweening(const TweenTarget& target) const {
  const TweenPool& pool = player_.pool();
  return std::any_of(active_.begin(), active_.end(), [&](uint32_t i) {
    const TweenCore& t = pool[i];
    return t.live && t.parent == 0 && player_.TargetAlive(t) && target.Matches(t.target);
  });
}

// The list's size would be too high between sweeps: with five listed, one of them killed and two
// nested, the count is 2. Targets are not checked, so a tween whose target was destroyed counts
// until it is killed.
size_t TweenService::ActiveCount() const {
  const TweenPool& pool = player_.pool();
  return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [&](uint32_t i) {
    return pool[i].live && pool[i].parent == 0;
  }));
}

}  // namespace engine
