/*
 * Puts one world through 600 frames of random tween traffic and then checks that everything can be
 * cleared. Each frame tops up the objects, spawns tweens, steps the world and only then checks the
 * handles that were killed on the way. Update, completion and sequence callbacks all lead into
 * Act, which picks a recent handle and may spawn more, so calls can nest within a single frame.
 */
#include "TweenFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Random tweens and sequences whose callbacks kill, complete, rewind and restart tweens,
// make new ones and destroy objects, frame after frame: run under the sanitizers, it checks
// that no callback ever reaches freed memory and that killed tweens stay dead.
class Chaos {
 public:
  Chaos(World& world, TweenService& tw) : world_(world), tw_(tw), random_(7) {}

  void Frame() {
    while (objects_.size() < 40) objects_.push_back(world_.CreateObject("chaos"));
    // Runs after the top-up, so AnyObject has at least 40 entries to choose from.
    for (int i = 0; i < 6; ++i) Spawn();
    world_.Frame(FRAME);
    for (const Tween& t : killed_) EXPECT_FALSE(t.IsValid());
    killed_.clear();
    // Dead references are dropped only here, so during the frame the list can still hold objects
    // that a callback has destroyed.
    std::erase_if(objects_, [](const Ref<GameObject>& o) { return !o; });
  }

 private:
  // Returns null when the chosen object was destroyed earlier in the frame; callers must check.
  GameObject* AnyObject() {
    const Ref<GameObject>& o = objects_[static_cast<size_t>(random_.Range(0, static_cast<int>(objects_.size())))];
    return o.Get();
  }

  Tween Make() {
    GameObject* o = AnyObject();
    if (!o) return {};
    Transform& t = o->transform();
    const float d = random_.Range(0.0f, 0.3f);
    // The upper bound is exclusive, as the indexing above relies on, so a sequence comes up for 3.
    switch (random_.Range(0, 4)) {
      case 0: return tw_.LocalMove(t, {1, 2, 3}, d).SetLoops(random_.Range(-1, 3), LoopType::Yoyo);
      case 1: return tw_.Scale(t, 2.0f, d).From(Vector3{0.5f, 0.5f, 0.5f}).SetDelay(random_.Range(0.0f, 0.1f));
      case 2: return tw_.Jump(t, {0, 0, 1}, 1.0f, 2, d).SetId(random_.Range(0, 3));
      default: {
        auto seq = tw_.Sequence();
        GameObject* other = AnyObject();
        seq.Append(tw_.LocalMoveX(t, 1, d)).AppendCallback([this] { Act(); });
        if (other) seq.Join(tw_.LocalRotate(other->transform(), {0, 360, 0}, d, RotateMode::FastBeyond360));
        return seq.SetLoops(random_.Range(1, 3), LoopType::Restart).SetId(random_.Range(0, 3));
      }
    }
  }

  void Spawn() {
    Tween t = Make();
    if (!t) return;
    t.OnUpdate([this] {
       if (random_.Range(0, 20) == 0) Act();
     }).OnComplete([this] { Act(); });
    live_.push_back(t);
    // Drops only the oldest handle; its tween plays on and can still be reached by id or target.
    if (live_.size() > 64) live_.erase(live_.begin());
  }

  // Something a game callback might do to any tween, its own included.
  void Act() {
    if (live_.empty()) return;
    // Copied rather than referenced: completing t can run another Act, whose Spawn may grow or
    // trim live_.
    const Tween t = live_[static_cast<size_t>(random_.Range(0, static_cast<int>(live_.size())))];
    switch (random_.Range(0, 9)) {
      case 0: t.Kill(); killed_.push_back(t); break;
      case 1: t.Kill(true); killed_.push_back(t); break;
      case 2: t.Complete(); break;
      case 3: t.Rewind(); t.Play(); break;
      case 4: t.Restart(); break;
      case 5: tw_.KillId(random_.Range(0, 3), random_.Range(0, 2) == 1); break;
      case 6: if (GameObject* o = AnyObject()) tw_.CompleteTarget(o->transform()); break;
      case 7: if (GameObject* o = AnyObject()) world_.Destroy(o); break;
      default: Spawn(); break;
    }
  }

  World& world_;
  TweenService& tw_;
  Random random_;
  std::vector<Ref<GameObject>> objects_;
  std::vector<Tween> live_;
  std::vector<Tween> killed_;
};

}  // namespace

using TweenStress = TweenTest;

TEST_F(TweenStress, CallbacksActingOnAnyTweenNeverReachAFreedOne) {
  Chaos chaos(world, tw);
  for (int frame = 0; frame < 600; ++frame) chaos.Frame();
  // Six spawns a frame make up to 3600 tweens, besides those made in callbacks, so staying below
  // 2000 shows that tweens are being released along the way.
  EXPECT_LT(tw.ActiveCount(), 2000u);
  tw.KillAll();
  Frames(1);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}
