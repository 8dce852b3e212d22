/*
 * Steps a small world through whole frames and checks what happens when a tween is stopped,
 * finished, paused, rewound or replayed from outside its own clock. Tweens are reached through the
 * handle returned on creation, through the target they are bound to, or through an id. Time moves
 * only inside Run and Frames, so a value checked right after a control call shows what that call
 * did by itself. Later tests make the same calls from inside tween callbacks, destroy targets
 * under running tweens, and use handles whose tween has already gone.
 */
#include "TweenFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Holds a value that is animated through a getter and setter pair, which say nothing about the
// component they belong to.
struct Tint : Component {
  Color color = Color::White();
};

}  // namespace

class TweenControl : public TweenTest {
 protected:
  int completes = 0;
  // The returned call holds this fixture, so it adds to the same completes that the test reads.
  // The fixture is made anew for each test, which is why counts start at zero.
  std::function<void()> Count() {
    return [this] { ++completes; };
  }
};

TEST_F(TweenControl, KillByTargetReachesOnlyThatTargetsTweens) {
  GameObject* other = world.CreateObject("other");
  auto* tint = object->AddComponent<Tint>();
  tw.LocalMoveX(transform, 1, 1.0f);
  tw.Scale(transform, 2.0f, 1.0f);
  // Without SetTarget this tween would have no link to tint, since the service sees only two
  // lambdas; the target is what KillTarget and IsTweening look up.
  tw.To<Color>([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, Color::Red(), 1.0f)
      .SetTarget(tint);
  auto untouched = tw.LocalMoveX(other->transform(), 1, 1.0f);
  // The move and the scale make 2. The tint tween lives on the same object but is bound to the
  // component, so it isn't counted here.
  EXPECT_EQ(tw.KillTarget(transform), 2);
  EXPECT_TRUE(tw.IsTweening(*tint));
  EXPECT_EQ(tw.KillTarget(*tint), 1);
  EXPECT_TRUE(untouched.IsValid());
  // A full second is the length of all four tweens, so a survivor would have reached its end by
  // now. No frame ran before the kills, hence the exact start values below.
  Run(1.0f);
  EXPECT_EQ(transform.localPosition().x, 0.0f);
  EXPECT_EQ(tint->color, Color::White());
  EXPECT_EQ(other->transform().localPosition().x, 1.0f);
}

TEST_F(TweenControl, KillByObjectReachesItsTransformAndComponentsToo) {
  auto* tint = object->AddComponent<Tint>();
  tw.LocalMoveX(transform, 1, 1.0f);
  tw.To<float>([tint] { return tint->color.a; }, [tint](float a) { tint->color.a = a; }, 0.0f, 1.0f).SetTarget(tint);
  // One tween is bound to the transform and one to the component, and killing by object counts
  // both.
  EXPECT_EQ(tw.KillTarget(*object), 2);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenControl, KillWithCompleteJumpsToTheEndAndRunsTheCompletion) {
  // The kill comes while the delay has not even begun, so completing must skip the delay as well
  // as the move.
  tw.LocalMoveX(transform, 5, 1.0f).SetDelay(1.0f).OnComplete(Count());
  EXPECT_EQ(tw.KillTarget(transform, true), 1);
  EXPECT_EQ(transform.localPosition().x, 5.0f);
  EXPECT_EQ(completes, 1);
  // Three seconds outlast the delay and the duration together (2 s), so a second completion would
  // show up in the count.
  Run(3.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenControl, ControlByTextAndNumberIds) {
  tw.LocalMoveX(transform, 1, 1.0f).SetId("popTextSeq");
  tw.LocalMoveY(transform, 1, 1.0f).SetId("popTextSeq");
  tw.LocalMoveZ(transform, 1, 1.0f).SetId(7).OnComplete(Count());
  EXPECT_EQ(tw.KillId("popTextSeq"), 2);
  EXPECT_EQ(tw.KillId("unknown"), 0);
  // Only z reaches its end: x and y were killed by their shared id before any frame ran and stay
  // at 0.
  EXPECT_EQ(tw.CompleteId(7), 1);
  EXPECT_EQ(completes, 1);
  ExpectNear(transform.localPosition(), {0, 0, 1});
}

TEST_F(TweenControl, CompleteOfACountUpJumpsToItsEnd) {
  std::string label = "10";
  tw.Counter([&](const std::string& s) { label = s; }, 10, 25, 0.625f, false)
      .SetDelay(0.625f)
      .SetTarget(object);
  // Still inside the 0.625 s delay, so the jump to 25 starts from a tween that has not counted
  // yet.
  Run(0.1f);
  EXPECT_EQ(tw.CompleteTarget(object), 1);
  EXPECT_EQ(label, "25");
}

TEST_F(TweenControl, RewindRestoresThePreAnimationValuesThroughTheDelay) {
  transform.SetLocalPosition({1, 0, 0});
  auto t = tw.LocalMoveX(transform, 5, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  // Half a second goes to the delay and half to the linear move: 1 + (5 - 1) * 0.5 = 3.
  Run(1.0f);
  EXPECT_NEAR(transform.localPosition().x, 3.0f, 1e-4f);
  t.Rewind();
  EXPECT_EQ(transform.localPosition().x, 1.0f);
  EXPECT_FALSE(t.IsPlaying());
  // Rewinding also stops the tween, so another second passes without moving it.
  Run(1.0f);
  EXPECT_EQ(transform.localPosition().x, 1.0f);
  // Played again, it waits out its delay first.
  t.Play();
  Run(0.5f);
  EXPECT_NEAR(transform.localPosition().x, 1.0f, 1e-5f);
  Run(0.5f);
  EXPECT_NEAR(transform.localPosition().x, 3.0f, 1e-4f);
}

TEST_F(TweenControl, RewindOfAFromTweenGoesBackToItsGivenStart) {
  transform.SetLocalScale({1, 1, 1});
  // The given start takes the place of the scale the object had before, so a rewind must lead to 0
  // and not to 1.
  auto t = tw.Scale(transform, 1.0f, 0.5f).From(Vector3{0, 0, 0});
  Run(0.25f);
  t.Rewind();
  ExpectNear(transform.localScale(), {0, 0, 0});
}

TEST_F(TweenControl, RestartReplaysFromTheStart) {
  auto t = tw.LocalMoveX(transform, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Count());
  Run(0.25f);
  // Called half way through, before any completion, so the replay below accounts for the only one
  // counted.
  t.Restart();
  EXPECT_EQ(transform.localPosition().x, 0.0f);
  Run(0.25f);
  EXPECT_NEAR(transform.localPosition().x, 0.5f, 1e-4f);
  Run(0.25f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenControl, KeptTweenCanBeRestartedAfterItCompleted) {
  // With auto kill off, the finished tween keeps its place and its handle stays valid until Kill
  // is called.
  auto t = tw.LocalMoveX(transform, 1, 0.5f).SetAutoKill(false).OnComplete(Count());
  Run(0.5f);
  EXPECT_TRUE(t.IsComplete());
  t.Restart();
  Run(0.5f);
  EXPECT_EQ(completes, 2);
  EXPECT_TRUE(t.IsValid());
  t.Kill();
  EXPECT_FALSE(t.IsValid());
}

TEST_F(TweenControl, PausedTweenHoldsItsPlace) {
  auto t = tw.LocalMoveX(transform, 1, 1.0f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(tw.PauseTarget(transform), 1);
  // Frames spent paused don't count: 0.25 s before the pause and 0.75 s after it add up to the
  // full duration.
  Run(1.0f);
  EXPECT_NEAR(transform.localPosition().x, 0.25f, 1e-4f);
  t.Play();
  Run(0.75f);
  EXPECT_EQ(transform.localPosition().x, 1.0f);
}

TEST_F(TweenControl, CallbackThatKillsItsOwnTweenStopsIt) {
  int updates = 0;
  // Declared before the tween is made so that the callback can capture it by reference; it is
  // assigned before the first frame can run the callback.
  Tween t;
  t = tw.LocalMoveX(transform, 1, 1.0f).OnUpdate([&] {
        if (++updates == 3) t.Kill();
      }).OnComplete(Count());
  Run(1.0f);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsValid());
  // Three of 60 frames under the default OutQuad ease give 1 - 0.95 * 0.95 = 0.0975, well short of
  // the 1 a completing kill would leave.
  EXPECT_LT(transform.localPosition().x, 0.2f);
}

TEST_F(TweenControl, CallbackThatCompletesItsOwnTweenCompletesItOnce) {
  Tween t;
  t = tw.LocalMoveX(transform, 1, 1.0f).OnUpdate([&] { t.Complete(); }).OnComplete(Count());
  // The first frame completes the tween from its own update; the second would reveal a repeated
  // completion.
  Frames(2);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(transform.localPosition().x, 1.0f);
  EXPECT_FALSE(t.IsValid());
}

TEST_F(TweenControl, CallbackMayReplaceItself) {
  std::vector<std::string> log;
  Tween t;
  t = tw.LocalMoveX(transform, 1, 1.0f).OnUpdate([&] {
    log.push_back("first");
    // Replaces the callback while it is still running. The call under way finishes as "first", and
    // the new one is heard from the next frame on.
    t.OnUpdate([&] { log.push_back("second"); });
  });
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TweenControl, CallbacksMayKillCompleteAndStartOtherTweens) {
  GameObject* other = world.CreateObject("other");
  Tween later = tw.LocalMoveX(other->transform(), 1, 1.0f).OnComplete(Count());
  Tween started;
  tw.LocalMoveY(transform, 1, 0.1f).OnComplete([&] {
    // Completes a tween on another object from inside this completion, which accounts for the
    // single count and for x = 1 on other.
    later.Kill(true);
    started = tw.LocalMoveZ(transform, 1, 0.5f).SetEase(Ease::Linear);
    tw.KillTarget(transform);  // reaches this very tween and the new one
  });
  Run(0.1f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(other->transform().localPosition().x, 1.0f);
  EXPECT_FALSE(started.IsValid());
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenControl, TweenMadeByACallbackStartsOnTheNextFrame) {
  Tween second;
  // The new tween is made on frame 30 and must not take a step in that same frame, so y is still
  // exactly 0 there.
  tw.LocalMoveX(transform, 1, 0.5f).OnComplete([&] { second = tw.LocalMoveY(transform, 1, 0.5f); });
  Run(0.5f);
  EXPECT_EQ(transform.localPosition().y, 0.0f);
  Run(0.5f);
  EXPECT_EQ(transform.localPosition().y, 1.0f);
}

TEST_F(TweenControl, TweenOnADestroyedObjectIsKilledWithoutACall) {
  int updates = 0;
  auto t = tw.LocalMoveX(transform, 1, 1.0f).OnUpdate([&] { ++updates; }).OnComplete(Count());
  // A paused tween is included so that the cleanup is also checked for one that is not advancing.
  auto paused = tw.Scale(transform, 2.0f, 1.0f);
  paused.Pause();
  Run(0.5f);
  const int before = updates;
  world.Destroy(object);
  // The handle reads as invalid straight after Destroy, before another frame has run.
  EXPECT_FALSE(t.IsValid());
  EXPECT_FALSE(tw.IsTweening(transform));
  Run(1.0f);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsValid());
  EXPECT_FALSE(paused.IsValid());
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenControl, CallbackThatDestroysTheTargetEndsTheTweenSilently) {
  int steps = 0;
  Tween t;
  // The last update destroys the object: the last step and the completion are not heard.
  t = tw.LocalMoveX(transform, 1, 0.1f)
          .SetLoops(2)
          .OnUpdate([&] {
            // IsComplete is already true during the update of the final frame, which comes before
            // that frame's step and completion calls. The first pass has ended normally by then,
            // so one step is heard.
            if (t.IsComplete()) world.Destroy(object);
          })
          .OnStepComplete([&] { ++steps; })
          .OnComplete(Count());
  Run(0.5f);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenControl, TweenBoundToADestroyedComponentEndsWithIt) {
  auto* tint = object->AddComponent<Tint>();
  auto t = tw.To<Color>([tint] { return tint->color; }, [tint](Color c) { tint->color = c; }, Color::Red(), 1.0f)
               .SetTarget(tint)
               .OnComplete(Count());
  Run(0.25f);
  // Only the component goes; the object lives on. Both lambdas hold a raw pointer to tint, so
  // neither may run after this.
  world.Destroy(tint);
  Run(1.0f);
  EXPECT_FALSE(t.IsValid());
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenControl, StaleHandlesAreHarmless) {
  auto t = tw.LocalMoveX(transform, 1, 0.1f);
  Run(0.1f);
  EXPECT_FALSE(t.IsValid());
  EXPECT_TRUE(t == nullptr);
  // The slot is reused by a new tween; the old handle must not reach it.
  auto fresh = tw.LocalMoveY(transform, 1, 1.0f);
  // Each of these calls must fall flat. Had one reached the new tween, it would have jumped,
  // stopped, looped or added to completes.
  t.Kill(true);
  t.Complete();
  t.Rewind();
  t.Pause();
  t.SetEase(Ease::InBack).SetLoops(3).OnComplete(Count());
  EXPECT_TRUE(fresh.IsPlaying());
  EXPECT_EQ(t.Duration(), 0.0f);
  Run(1.0f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(transform.localPosition().y, 1.0f);
  // A handle that never had a tween behaves like a stale one.
  Tween none;
  none.Kill();
  EXPECT_FALSE(none.IsValid());
}

TEST_F(TweenControl, NestedTweensFollowTheirSequenceAndIgnoreOwnControls) {
  auto inner = tw.LocalMoveX(transform, 1, 0.5f);
  auto seq = tw.Sequence().Append(inner);
  // Once appended, the tween belongs to the sequence: its own Kill and Pause do nothing, and
  // killing by target finds 0 tweens although inner moves that transform.
  inner.Kill();
  inner.Pause();
  EXPECT_EQ(tw.KillTarget(transform), 0);
  Run(0.5f);
  EXPECT_EQ(transform.localPosition().x, 1.0f);
  EXPECT_FALSE(seq.IsValid());
}
