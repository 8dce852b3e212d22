#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/tween/FunctionAnimator.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformProperty.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPlayer.h"

namespace engine {

class Image;
class RectTransform;
class Renderer;
class MeshRenderer;
class Slider;
class TextLabel;
class World;

// The world's tweens. Every frame, after routines and delayed calls, each running tween
// moves on by the frame's game time; a tween made during a frame starts moving on the next,
// so it ends on the first frame at or after its creation time plus delay and duration.
// A tween whose target is destroyed ends with it: its handles go stale at once, and it is
// killed without a callback. Callbacks run in the update, on the main thread, and may start,
// kill or complete any tween, their own included.
//
//   auto& tw = world.GetService<TweenService>();
//   tw.LocalMove(transform, {0, 1.2f, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   tw.Sequence().Append(tw.Scale(t, 1.5f, 0.25f)).Join(tw.Fade(...)).AppendInterval(1.5f);
class TweenService {
 public:
  static constexpr Ease DEFAULT_EASE = Ease::OutQuad;

  explicit TweenService(World& world);
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // Transforms. Positions are world space unless named local; scale is always local.
  Tweener<Vector3> Move(Transform& t, Vector3 end, float duration);
  Tweener<float> MoveX(Transform& t, float end, float duration);
  Tweener<float> MoveY(Transform& t, float end, float duration);
  Tweener<float> MoveZ(Transform& t, float end, float duration);
  Tweener<Vector3> LocalMove(Transform& t, Vector3 end, float duration);
  Tweener<float> LocalMoveX(Transform& t, float end, float duration);
  Tweener<float> LocalMoveY(Transform& t, float end, float duration);
  Tweener<float> LocalMoveZ(Transform& t, float end, float duration);
  // `jumps` arcs of height `power` on the way to `end`.
  Tween Jump(Transform& t, Vector3 end, float power, int jumps, float duration);
  Tween LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration);
  Tweener<Vector3> Scale(Transform& t, Vector3 end, float duration);
  Tweener<Vector3> Scale(Transform& t, float uniformEnd, float duration);
  Tweener<float> ScaleX(Transform& t, float end, float duration);
  Tweener<float> ScaleY(Transform& t, float end, float duration);
  Tweener<float> ScaleZ(Transform& t, float end, float duration);
  // Euler angles in degrees.
  Tweener<Vector3> Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  Tweener<Vector3> LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  // Turns to face a world point.
  Tween LookAt(Transform& t, Vector3 worldPoint, float duration, Vector3 up = Vector3::Up());
  // From where the transform stands through `points`; `resolution` samples per segment
  // measure the path so it is run at an even speed.
  Tween Path(Transform& t, std::vector<Vector3> points, float duration, PathType type = PathType::CatmullRom,
             int resolution = 10);
  Tween LocalPath(Transform& t, std::vector<Vector3> points, float duration, PathType type = PathType::CatmullRom,
                  int resolution = 10);
  Tween ShakeRotation(Transform& t, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

  // Any float, int, Vector2, Vector3 or Color through a getter and a setter. Give it a target
  // (SetTarget) to find it by and to end it with its object.
  template <class V>
  Tweener<V> To(std::type_identity_t<std::function<V()>> getter, std::type_identity_t<std::function<void(V)>> setter,
                V end, float duration) {
    static_assert(std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Vector2> ||
                      std::is_same_v<V, Vector3> || std::is_same_v<V, Color>,
                  "tweens run float, int, Vector2, Vector3 and Color values");
    return Make<Tweener<V>, FunctionAnimator<V>>(TweenTarget(), duration, std::move(getter), std::move(setter),
                                                 std::move(end));
  }
  // The alpha of a colour reached through a getter and a setter; the other channels are
  // read afresh every time.
  Tweener<float> Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                      float duration);

  // Text. Writes whole numbers counting from `from` to `to`, with comma thousands separators
  // when asked.
  Tween Counter(std::function<void(const std::string&)> setter, int from, int to, float duration,
                bool thousandsSeparator);
  // Types `text` letter by letter over what the getter shows when the tween starts.
  Tween Type(std::function<std::string()> getter, std::function<void(const std::string&)> setter, std::string text,
             float duration, ScrambleMode scramble = ScrambleMode::None);

  // Presentation (defined in PresentationTweens.cpp): colour and alpha of images, text labels
  // and renderers, fill amounts, slider values, material values, and text into labels. Each is
  // bound to the component it animates.
  Tweener<engine::Color> Tint(Image& image, engine::Color end, float duration);
  Tweener<engine::Color> Tint(TextLabel& label, engine::Color end, float duration);
  Tweener<engine::Color> Tint(Renderer& renderer, engine::Color end, float duration);
  Tweener<float> Fade(Image& image, float endAlpha, float duration);
  Tweener<float> Fade(TextLabel& label, float endAlpha, float duration);
  Tweener<float> Fade(Renderer& renderer, float endAlpha, float duration);
  Tweener<float> FillAmount(Image& image, float end, float duration);
  Tweener<float> Value(Slider& slider, float end, float duration);
  // A UI element's anchored position (a plain move of its transform works as well).
  Tweener<Vector2> AnchorPos(RectTransform& rect, Vector2 end, float duration);
  // A renderer's own material (made its own on first use, as Renderer::material does), found
  // by the material and bound to the renderer; or any material, found by it and bound to
  // nothing. The main colour, or a named colour or float property.
  Tweener<engine::Color> MaterialColor(Renderer& renderer, engine::Color end, float duration);
  Tweener<engine::Color> MaterialColor(Renderer& renderer, const std::string& property, engine::Color end,
                                       float duration);
  Tweener<float> MaterialFloat(Renderer& renderer, const std::string& property, float end, float duration);
  Tweener<float> MaterialFade(Renderer& renderer, float endAlpha, float duration);
  Tweener<engine::Color> MaterialColor(const MaterialRef& material, engine::Color end, float duration);
  Tweener<engine::Color> MaterialColor(const MaterialRef& material, const std::string& property, engine::Color end,
                                       float duration);
  Tweener<float> MaterialFloat(const MaterialRef& material, const std::string& property, float end, float duration);
  Tweener<float> MaterialFade(const MaterialRef& material, float endAlpha, float duration);
  // The colour of a mesh renderer's own outline material (made its own on first use), found by
  // that material and bound to the renderer.
  Tweener<engine::Color> OutlineColor(MeshRenderer& renderer, engine::Color end, float duration);
  Tween Counter(TextLabel& label, int from, int to, float duration, bool thousandsSeparator);
  Tween Type(TextLabel& label, std::string text, float duration, ScrambleMode scramble = ScrambleMode::None);

  engine::Sequence Sequence();

  // A tween of an animator of one's own: the way other services add their kinds of tween.
  template <class Handle, class Animator, class... Args>
  Handle Make(const TweenTarget& target, float duration, Args&&... args) {
    uint32_t index = Create(target, duration);
    TweenCore& t = player_.pool()[index];
    t.EmplaceAnimator<Animator>(std::forward<Args>(args)...);
    return Handle(this, index, t.generation);
  }

  // Control by handle (the handles have the same calls).
  void Kill(const TweenRef& tween, bool complete = false);
  void Complete(const TweenRef& tween);
  void Rewind(const TweenRef& tween);
  void Restart(const TweenRef& tween);
  void Pause(const TweenRef& tween);
  void Play(const TweenRef& tween);

  // Control of every tween on a target, or with an id; each returns how many it reached.
  int KillTarget(const TweenTarget& target, bool complete = false);
  int CompleteTarget(const TweenTarget& target);
  int RewindTarget(const TweenTarget& target);
  int RestartTarget(const TweenTarget& target);
  int PauseTarget(const TweenTarget& target);
  int PlayTarget(const TweenTarget& target);
  int KillId(const TweenId& id, bool complete = false);
  int CompleteId(const TweenId& id);
  int RewindId(const TweenId& id);
  int RestartId(const TweenId& id);
  int PauseId(const TweenId& id);
  int PlayId(const TweenId& id);
  int KillAll(bool complete = false);

  bool IsTweening(const TweenTarget& target) const;
  // Tweens alive and not inside a sequence, paused ones included.
  size_t ActiveCount() const;

 private:
  friend class TweenRef;
  friend class Sequence;

  enum class Control { Kill, KillCompleted, Complete, Rewind, Restart, Pause, Play };

  uint32_t Create(const TweenTarget& target, float duration);
  Tweener<Vector3> VectorTween(Transform& t, TransformProperty property, Vector3 end, float duration);
  Tweener<float> AxisTween(Transform& t, TransformProperty property, int axis, float end, float duration);
  // The tween of a handle when it is alive and runs on its own.
  TweenCore* Find(const TweenRef& tween);
  bool Alive(uint32_t index, uint32_t generation) const;
  void Apply(uint32_t index, Control control);
  template <class Match>
  int ControlEach(Match match, Control control);
  void OnNested() { nestedSinceSweep_ = true; }
  void Update(float dt);
  void Sweep();

  World& world_;
  TweenPlayer player_;
  Random random_;                 // for shakes and scrambled text, apart from the game's draws
  std::vector<uint32_t> active_;  // tweens running on their own, in creation order
  bool nestedSinceSweep_ = false;
};

}  // namespace engine
