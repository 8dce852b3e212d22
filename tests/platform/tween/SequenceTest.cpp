/*
 * Covers how a sequence lays out tweens, intervals and callbacks on one timeline and how that
 * timeline then plays, loops, rewinds, completes and loses members. Tests build a sequence,
 * advance the fixture's clock and compare either transform values or the times and order that Mark
 * callbacks record. A sequence can be extended until its first frame has played; after that,
 * adding to it throws. Frames last 1/60 s, so the durations used here fall on whole frames and the
 * expected times can be exact to within rounding.
 */
#include <map>
#include <string>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::testing;

// Adds a record of callbacks to the tween fixture. For a name that fires more than once, endedAt
// keeps the latest time while order keeps every firing.
class Sequences : public TweenTest {
 protected:
  std::map<std::string, double> endedAt;
  std::vector<std::string> order;

  // The returned callback copies the name but holds a pointer to the fixture, so it must not be
  // called after the test has ended.
  std::function<void()> Mark(std::string name) {
    return [this, name] {
      endedAt[name] = world.time().time;
      order.push_back(name);
    };
  }
  GameObject* Other(const char* name) { return world.CreateObject(name); }
};

TEST_F(Sequences, AppendJoinInsertAndIntervalsPlaceTweensOnOneTimeline) {
  Transform& a = Other("a")->transform();
  Transform& b = Other("b")->transform();
  Transform& c = Other("c")->transform();
  auto seq = tw.Sequence();
  // Join starts with the tween placed just before it, that tween's delay included, so "b joined"
  // begins at 0.1 and not at 0. Append goes to the end of the whole timeline (0.5), not to the end
  // of the last joined tween (0.2). Insert uses an absolute time and leaves the append position
  // alone here, as it ends at 0.5 too.
  seq.Append(tw.LocalMoveX(a, 1, 0.5f).OnComplete(Mark("a")))                    // 0    .. 0.5
      .Join(tw.LocalMoveX(b, 1, 0.2f).SetDelay(0.1f).OnComplete(Mark("b")))      // 0.1  .. 0.3
      .Join(tw.LocalMoveY(b, 1, 0.1f).OnComplete(Mark("b joined")))              // 0.1  .. 0.2
      .Append(tw.LocalMoveX(c, 1, 0.25f).OnComplete(Mark("c")))                  // 0.5  .. 0.75
      .Insert(0.25f, tw.LocalMoveY(a, 1, 0.25f).OnComplete(Mark("inserted")))    // 0.25 .. 0.5
      .AppendInterval(0.25f)
      .AppendCallback(Mark("callback"))                                          // 1.0
      .OnComplete(Mark("sequence"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Run(1.0f);
  EXPECT_NEAR(endedAt["b joined"], 0.2, 1e-6);
  EXPECT_NEAR(endedAt["b"], 0.3, 1e-6);
  EXPECT_NEAR(endedAt["a"], 0.5, 1e-6);
  EXPECT_NEAR(endedAt["inserted"], 0.5, 1e-6);
  EXPECT_NEAR(endedAt["c"], 0.75, 1e-6);
  EXPECT_NEAR(endedAt["callback"], 1.0, 1e-6);
  EXPECT_NEAR(endedAt["sequence"], 1.0, 1e-6);
  EXPECT_EQ(order.back(), "sequence");
  // A sequence that has finished is gone, and its handle reports that.
  EXPECT_FALSE(seq.IsValid());
}

TEST_F(Sequences, EachTweenTakesItsStartWhenPlayReachesIt) {
  auto seq = tw.Sequence()
                 .Append(tw.LocalMoveX(transform, 1, 0.5f).SetEase(Ease::Linear))
                 .Append(tw.LocalMoveX(transform, 3, 0.5f).SetEase(Ease::Linear));
  Run(0.75f);
  // The second tween starts from 1, where the first one left x, so halfway it reads 1 + (3 - 1) *
  // 0.5 = 2. A start taken when the sequence was built would give 1.5.
  EXPECT_NEAR(transform.localPosition().x, 2.0f, 1e-4f);
  EXPECT_TRUE(seq.IsPlaying());
}

TEST_F(Sequences, PrependShiftsEverythingByTheTweenAndIntervalsByTheirLength) {
  auto seq = tw.Sequence()
                 .Append(tw.LocalMoveX(transform, 1, 0.5f).OnComplete(Mark("appended")))
                 .Prepend(tw.LocalMoveY(transform, 1, 0.25f).SetDelay(0.05f).OnComplete(Mark("prepended")))
                 .PrependInterval(0.2f)
                 .PrependCallback(Mark("start"));
  // The length is 0.2 interval + 0.05 delay + 0.25 prepended tween + 0.5 appended tween = 1.0; the
  // callback takes no time.
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Run(1.0f);
  // A callback at time zero fires in the first frame played, so it records one frame and not 0.
  EXPECT_NEAR(endedAt["start"], FRAME, 1e-6);
  EXPECT_NEAR(endedAt["prepended"], 0.5, 1e-6);
  EXPECT_NEAR(endedAt["appended"], 1.0, 1e-6);
}

TEST_F(Sequences, SequenceDelayLoopsAndStepCallbacksApplyToTheWholeTimeline) {
  int passes = 0;
  tw.Sequence()
      .Append(tw.LocalMoveX(transform, 1, 0.25f).SetEase(Ease::Linear))
      .Append(tw.LocalMoveX(transform, 0, 0.25f).SetEase(Ease::Linear))
      .SetDelay(0.5f)
      .SetLoops(3)
      .OnStepComplete([&] { ++passes; })
      .OnComplete(Mark("sequence"));
  // Thirty frames use up the 0.5 s delay, and nine more are 0.15 s of a 0.25 s move, hence x =
  // 0.6.
  Frames(30 + 9);
  EXPECT_NEAR(transform.localPosition().x, 0.6f, 1e-4f);
  // Thirty frames are exactly one pass. The same x again shows that the delay is not repeated
  // between passes.
  Frames(30);
  EXPECT_NEAR(transform.localPosition().x, 0.6f, 1e-4f);
  EXPECT_EQ(passes, 1);
  // This stops at frame 119. The third pass ends at 30 + 3 * 30 = 120, so the step count has to
  // change on the next single frame.
  Frames(50);
  EXPECT_EQ(passes, 2);
  Frames(1);
  EXPECT_EQ(passes, 3);
  EXPECT_NEAR(endedAt["sequence"], 2.0, 1e-6);
}

TEST_F(Sequences, RestartingLoopRewindsToTheStartValuesBetweenPasses) {
  transform.SetLocalPosition({0, 0, 0});
  tw.Sequence().Append(tw.LocalMoveX(transform, 1, 0.5f)).SetLoops(-1);
  Frames(29);
  // After 29 of 30 frames this bound relies on the default ease flattening towards its end; a
  // linear move would be at 0.967.
  EXPECT_GT(transform.localPosition().x, 0.99f);
  // The end of one pass is the start of the next.
  Frames(1);
  EXPECT_NEAR(transform.localPosition().x, 0.0f, 1e-4f);
  Frames(1);
  EXPECT_GT(transform.localPosition().x, 0.0f);
  EXPECT_LT(transform.localPosition().x, 0.1f);
}

TEST_F(Sequences, YoyoSequencePlaysBackwardsAndFiresCallbacksOnTheWayBack) {
  int calls = 0;
  tw.Sequence()
      .Append(tw.LocalMoveX(transform, 1, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.25f, [&] { ++calls; })
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Mark("sequence"));
  // Half of the return pass is done, and the callback at 0.25 s is crossed a second time right
  // here.
  Run(0.75f);
  EXPECT_NEAR(transform.localPosition().x, 0.5f, 1e-4f);
  Run(0.25f);
  EXPECT_NEAR(transform.localPosition().x, 0.0f, 1e-4f);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(endedAt["sequence"], 1.0, 1e-6);
}

TEST_F(Sequences, IncrementalSequenceContinuesFromWhereThePassEnded) {
  tw.Sequence().Append(tw.LocalMoveX(transform, 1, 0.5f).SetEase(Ease::Linear)).SetLoops(3, LoopType::Incremental);
  // One and a half passes: the second continues from 1 instead of going back to 0, giving 1.5.
  Run(0.75f);
  EXPECT_NEAR(transform.localPosition().x, 1.5f, 1e-4f);
  Run(0.75f);
  EXPECT_NEAR(transform.localPosition().x, 3.0f, 1e-4f);
}

TEST_F(Sequences, SequenceEaseBendsTheTimelineNotTheTweensInIt) {
  tw.Sequence().Append(tw.LocalMoveX(transform, 1, 1.0f).SetEase(Ease::Linear)).SetEase(Ease::InQuad);
  Run(0.5f);
  // InQuad maps half of the time to a quarter of the timeline, and the linear tween inside then
  // shows 0.25.
  EXPECT_NEAR(transform.localPosition().x, 0.25f, 1e-4f);
}

TEST_F(Sequences, EndlessTweenInASequencePlaysOnce) {
  auto seq = tw.Sequence().Append(tw.LocalMoveX(transform, 1, 0.5f).SetLoops(-1, LoopType::Yoyo));
  // The endless loop counts as one pass, since anything appended after an infinite tween could
  // never be reached.
  EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
  Run(0.5f);
  EXPECT_FALSE(seq.IsValid());
  EXPECT_EQ(transform.localPosition().x, 1.0f);
}

TEST_F(Sequences, CompleteJumpsToTheEndSkippingTheTimedCallbacks) {
  int timed = 0;
  Transform& other = Other("other")->transform();
  auto seq = tw.Sequence()
                 .Append(tw.LocalMoveX(transform, 1, 0.5f).OnComplete(Mark("first")))
                 .AppendCallback([&] { ++timed; })
                 .Append(tw.LocalMoveX(other, 2, 0.5f))
                 .OnComplete(Mark("sequence"));
  Run(0.1f);
  // Completion also covers the second move, which play had not reached yet. The tweens' own
  // OnComplete callbacks run in timeline order, while a callback placed on the timeline is
  // skipped.
  seq.Complete();
  EXPECT_EQ(transform.localPosition().x, 1.0f);
  EXPECT_EQ(other.localPosition().x, 2.0f);
  EXPECT_EQ(timed, 0);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "sequence"}));
}

// The hint's hold-to-play loop: a delayed endless sequence; taken down by rewinding it and
// killing it, everything must stand as before the animation.
TEST_F(Sequences, RewoundEndlessSequenceLeavesEverythingAsBeforeTheAnimation) {
  Transform& area = Other("area")->transform();
  transform.SetLocalPosition({35, 0, 0});
  transform.SetLocalScale({1.25f, 1.25f, 1.25f});
  area.SetLocalScale({0.5f, 0.5f, 0.5f});
  auto seq = tw.Sequence();
  // The first joined tween runs from 0.5 to 1.0 because of its delay, and the next two start with
  // it at 0.5, the longer ending at 2.0. The second Append waits until 2.375, and the 0.75 s scale
  // joined to it ends at 3.125.
  seq.Append(tw.LocalMoveY(transform, -60, 0.5f))
      .Join(tw.LocalRotate(transform, {-30, 0, 10}, 0.5f).SetDelay(0.5f))
      .Join(tw.Scale(transform, 1.15f, 0.5f))
      .Join(tw.Scale(area, 1.0f, 1.5f))
      .Append(tw.LocalRotate(transform, {0, 0, 0}, 0.5f).SetDelay(0.375f))
      .Join(tw.LocalMoveY(transform, -40, 0.5f))
      .Join(tw.Scale(transform, 1.25f, 0.5f))
      .Join(tw.Scale(area, 1.25f, 0.75f))
      .SetId("HoldToPlayAnimSeq")
      .SetLoops(-1)
      .SetDelay(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 3.125f);
  // In the first delay, during the first pass, and during the second pass after a replay.
  for (double at : {0.3, 1.7, 6.4}) {
    // The times are absolute, so just the remainder is run. The last stop is 4.7 s after the
    // replay at 1.7, which is more than one 3.125 s pass even if the 0.5 s delay is counted again.
    Run(at - Now());
    // At 0.3 s the sequence is still in its delay and nothing has moved, so the check for visible
    // movement applies to the later stops.
    if (at > 1) {
      EXPECT_GT(Vector3::Distance(area.localScale(), {0.5f, 0.5f, 0.5f}), 0.1f);
    }
    EXPECT_EQ(tw.RewindId("HoldToPlayAnimSeq"), 1);
    ExpectNear(transform.localPosition(), {35, 0, 0}, 1e-3f);
    ExpectNear(transform.localEulerAngles(), {0, 0, 0}, 1e-2f);
    ExpectNear(transform.localScale(), {1.25f, 1.25f, 1.25f}, 1e-4f);
    ExpectNear(area.localScale(), {0.5f, 0.5f, 0.5f}, 1e-4f);
    seq.Play();
  }
  // The loop ended with Play, so this kills a playing sequence; the extra second then shows that
  // nothing still drives the transform.
  EXPECT_EQ(tw.KillId("HoldToPlayAnimSeq"), 1);
  Run(1.0f);
  ExpectNear(transform.localPosition(), {35, 0, 0}, 1e-3f);
}

TEST_F(Sequences, TweenWhoseObjectIsDestroyedDropsOutAndTheRestPlaysOn) {
  GameObject* doomed = Other("doomed");
  tw.Sequence()
      .Append(tw.LocalMoveX(doomed->transform(), 1, 0.5f).OnComplete(Mark("doomed")))
      .Join(tw.LocalMoveX(transform, 1, 1.0f))
      .OnComplete(Mark("sequence"));
  Run(0.25f);
  world.Destroy(doomed);
  Run(0.75f);
  // Uses count because operator[] would insert an entry for the missing name.
  EXPECT_EQ(endedAt.count("doomed"), 0u);
  EXPECT_NEAR(endedAt["sequence"], 1.0, 1e-6);
  EXPECT_EQ(transform.localPosition().x, 1.0f);
}

// The counterpart of the test above: the destroyed object owned the sole tween, so the sequence
// goes with it instead of waiting out its length.
TEST_F(Sequences, SequenceLeftWithNothingToPlayIsKilledSilently) {
  GameObject* doomed = Other("doomed");
  auto seq = tw.Sequence().Append(tw.LocalMoveX(doomed->transform(), 1, 0.5f));
  Run(0.1f);
  world.Destroy(doomed);
  Frames(1);
  EXPECT_FALSE(seq.IsValid());
}

TEST_F(Sequences, MisuseIsReported) {
  auto running = tw.LocalMoveX(transform, 1, 1.0f);
  // One frame sets the tween running on its own; from then on it can't be handed to a sequence.
  Frames(1);
  EXPECT_THROW(tw.Sequence().Append(running), std::logic_error);
  auto seq = tw.Sequence();
  EXPECT_THROW(seq.Append(seq), std::logic_error);
  auto nested = tw.LocalMoveY(transform, 1, 1.0f);
  seq.Append(nested);
  // A tween belongs to one sequence at a time, and seq already owns this one.
  EXPECT_THROW(tw.Sequence().Append(nested), std::logic_error);
  // Playing a frame closes the sequence to further additions.
  Frames(1);
  EXPECT_THROW(seq.Append(tw.LocalMoveZ(transform, 1, 1.0f)), std::logic_error);
}

TEST_F(Sequences, NestedSequencesPlayInsideTheirParent) {
  auto inner = tw.Sequence()
                   .Append(tw.LocalMoveX(transform, 1, 0.25f))
                   .AppendCallback(Mark("inner callback"))
                   .Append(tw.LocalMoveY(transform, 1, 0.25f));
  tw.Sequence().AppendInterval(0.5f).Append(inner).OnComplete(Mark("outer"));
  Run(1.0f);
  // The inner callback's 0.25 s is counted from where the parent placed the inner sequence: 0.5 +
  // 0.25 = 0.75.
  EXPECT_NEAR(endedAt["inner callback"], 0.75, 1e-6);
  EXPECT_NEAR(endedAt["outer"], 1.0, 1e-6);
  ExpectNear(transform.localPosition(), {1, 1, 0});
}
