/*
 * Checks when tweens start, step and end, and which values they write on the way, by running a
 * fixed number of frames and comparing against figures worked out by hand. The first tests cover
 * duration, delay, start values and axes; a parameterised fixture then runs one linear move
 * through each loop type. The last test plays differently equipped copies of the same tween side
 * by side and compares their positions after each frame.
 */
#include <cstring>
#include <utility>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::testing;

using TweenTiming = TweenTest;

TEST_F(TweenTiming, EndsOnTheFrameItsDurationHasPassedInGameTime) {
  // A negative time means the completion has not been heard yet.
  double completedAt = -1;
  tw.LocalMove(transform, {1, 0, 0}, 0.5f).OnComplete([&] { completedAt = world.time().time; });
  // One frame short of the 30 that make up 0.5 s.
  Frames(29);
  EXPECT_LT(completedAt, 0);
  EXPECT_LT(transform.localPosition().x, 1.0f);
  Frames(1);
  EXPECT_NEAR(completedAt, 0.5, 1e-6);
  EXPECT_EQ(transform.localPosition().x, 1.0f);
  EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTiming, LandsExactlyOnItsEndValue) {
  // Uneven fractions are used because start + (end - start) can miss the end by a rounding step in
  // floats, and the checks below ask for exact equality.
  transform.SetLocalPosition({0.3f, -1.1f, 7.77f});
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  const Vector3 end{0.7f, 2.9f, -0.01f};
  const Color red = Color::Red();
  tw.LocalMove(transform, end, 0.5f).SetEase(Ease::InOutSine);
  tw.To<Color>([&] { return color; }, [&](Color c) { color = c; }, red, 0.5f).From(Color{0.1f, 0.3f, 0.7f, 0.9f});
  Run(0.5f);
  EXPECT_EQ(transform.localPosition(), end);
  EXPECT_EQ(color, red);
}

TEST_F(TweenTiming, DurationsThatAreNotWholeFramesEndOnTheFirstFrameAfter) {
  // 0.1 s frames summed in floating point fall just short of 0.3 s; the tween still ends.
  double completedAt = -1;
  tw.LocalMoveX(transform, 1, 0.3f).OnComplete([&] { completedAt = world.time().time; });
  for (int i = 0; i < 3; ++i) world.Frame(0.1f);
  EXPECT_NEAR(completedAt, 0.3, 1e-6);
}

TEST_F(TweenTiming, MadeDuringAFrameStartsMovingOnTheNext) {
  // Makes its tween from inside Update, once, so that creation falls in the middle of a frame.
  struct Starter : Component {
    TweenService* tw = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      tw->LocalMoveX(transform(), 1, 0.5f).SetEase(Ease::Linear);
    }
  };
  auto* s = object->AddComponent<Starter>();
  // Must be set before the first frame, because Update uses the pointer without a check.
  s->tw = &tw;
  Frames(1);  // made in this frame's update, at game time 1/60
  EXPECT_EQ(transform.localPosition().x, 0.0f);
  // The frame that made the tween doesn't count, so 15 of its 30 frames have now passed.
  Frames(15);
  EXPECT_NEAR(transform.localPosition().x, 0.5f, 1e-4f);
  Frames(15);
  EXPECT_EQ(transform.localPosition().x, 1.0f);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  tw.LocalMoveX(transform, 1, 1.0f);
  Run(0.25f);
  // OutQuad at a quarter of the time: 1 - 0.75 * 0.75 = 0.4375.
  EXPECT_NEAR(transform.localPosition().x, 0.4375f, 1e-4f);
}

TEST_F(TweenTiming, DelayHoldsTheStartAndTheStartIsTakenWhenItEnds) {
  transform.SetLocalPosition({0, 0, 0});
  tw.LocalMoveX(transform, 10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  transform.SetLocalPosition({4, 0, 0});  // moved by something else before the tween starts
  Run(0.25f);
  EXPECT_NEAR(transform.localPosition().x, 4.0f, 1e-4f);
  // Half way from the start picked up late: 4 + (10 - 4) * 0.5 = 7. A start taken at creation
  // would give 5.
  Run(0.5f);
  EXPECT_NEAR(transform.localPosition().x, 7.0f, 1e-3f);
  Run(0.5f);
  EXPECT_EQ(transform.localPosition().x, 10.0f);
}

TEST_F(TweenTiming, RelativeEndIsAnOffsetFromTheStart) {
  transform.SetPosition({1, 2, 3});
  // The end becomes an offset, so y goes from 2 to 52 while the zeros leave x and z where they
  // were.
  tw.Move(transform, {0, 50, 0}, 0.25f).SetRelative();
  Run(0.25f);
  ExpectNear(transform.position(), {1, 52, 3});
}

TEST_F(TweenTiming, FromAppliesTheStartAtOnceEvenWithADelay) {
  transform.SetLocalScale({1, 1, 1});
  tw.Scale(transform, 0.6f, 0.3f).From(Vector3{0.9f, 0.9f, 0.9f}).SetDelay(0.2f).SetEase(Ease::OutBounce);
  // No frame has run yet: From itself writes the start, so the object doesn't show its old scale
  // while the delay lasts.
  ExpectNear(transform.localScale(), {0.9f, 0.9f, 0.9f});
  Run(0.1f);
  ExpectNear(transform.localScale(), {0.9f, 0.9f, 0.9f});
  Run(0.4f);
  ExpectNear(transform.localScale(), {0.6f, 0.6f, 0.6f});
}

TEST_F(TweenTiming, FromWithoutAValueRunsFromTheEndBackToTheCurrentValue) {
  transform.SetLocalScale({2, 2, 2});
  // The roles swap: the scale jumps to 1.35 at once and runs back to the 2 it had before.
  tw.Scale(transform, 1.35f, 0.25f).From();
  ExpectNear(transform.localScale(), {1.35f, 1.35f, 1.35f});
  Run(0.25f);
  ExpectNear(transform.localScale(), {2, 2, 2});
}

TEST_F(TweenTiming, AxisTweensLeaveTheOtherAxesToOtherTweens) {
  transform.SetLocalScale({0, 0, 0});
  tw.ScaleY(transform, 1, 0.75f).From(0);
  // The three tweens overlap, ending at 0.75 s, 1.0 s and 0.95 s. If one wrote the whole scale
  // from its own start, it would undo the progress of the others.
  tw.ScaleX(transform, 1, 0.9f).SetDelay(0.1f);
  tw.ScaleZ(transform, 1, 0.65f).SetDelay(0.3f);
  Run(1.0f);
  ExpectNear(transform.localScale(), {1, 1, 1});
}

namespace {

// One row of the loop table: a type, a number of passes, and the positions expected part way and
// at the end.
struct LoopCase {
  LoopType type;
  int loops;
  float end;          // x at the end, from 0 to 1 per pass
  // This point lies a quarter into the second pass, where the types differ: Restart is at 0.25
  // again, Yoyo is on its way back at 0.75, and Incremental has gone on to 1.25.
  float afterOneAndAQuarter;  // x after 1.25 passes
};

const char* NameOf(LoopType type) {
  switch (type) {
    case LoopType::Restart: return "Restart";
    case LoopType::Yoyo: return "Yoyo";
    case LoopType::Incremental: return "Incremental";
  }
  return "?";
}

// Test names and failure messages say which case it is: "Yoyo3", "3 Yoyo loops, ...".
std::string CaseName(const ::testing::TestParamInfo<LoopCase>& info) {
  // GoogleTest accepts only letters, digits and underscores here and needs unique names, so two
  // rows may not share both type and loop count.
  return NameOf(info.param.type) + std::to_string(info.param.loops);
}

// GoogleTest finds this through the namespace of LoopCase, so the two have to stay in the same
// one.
void PrintTo(const LoopCase& c, std::ostream* out) {
  *out << c.loops << " " << NameOf(c.type) << " loops, ending at " << c.end << ", at " << c.afterOneAndAQuarter
       << " after a pass and a quarter";
}

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

}  // namespace

TEST_P(TweenLoops, EndWhereTheirTypeLeavesThem) {
  const LoopCase& c = GetParam();
  int steps = 0, completes = 0;
  // Passes of 24 frames, linear.
  tw.LocalMoveX(transform, 1, 0.4f)
      .SetEase(Ease::Linear)
      .SetLoops(c.loops, c.type)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  // 24 frames for the first pass and 6 of the second: 1.25 passes.
  Frames(30);
  EXPECT_NEAR(transform.localPosition().x, c.afterOneAndAQuarter, 1e-4f);
  // Stops one frame before the end. With 3 loops, 30 + 41 + 1 = 72 = 3 * 24. A row needs at least
  // 2 loops, as a single pass would be over before the first check.
  Frames(24 * c.loops - 31);
  EXPECT_EQ(completes, 0);
  Frames(1);
  EXPECT_NEAR(transform.localPosition().x, c.end, 1e-5f);
  EXPECT_EQ(steps, c.loops);
  EXPECT_EQ(completes, 1);
}

// An even number of Yoyo passes ends back at 0 and an odd number at 1, which is why both kinds are
// listed.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 1.0f, 0.25f},
                                           LoopCase{LoopType::Yoyo, 2, 0.0f, 0.75f},
                                           LoopCase{LoopType::Yoyo, 3, 1.0f, 0.75f},
                                           LoopCase{LoopType::Yoyo, 6, 0.0f, 0.75f},
                                           LoopCase{LoopType::Incremental, 3, 3.0f, 1.25f}),
                         CaseName);

TEST_F(TweenTiming, YoyoBlinkEndsFullyVisible) {
  float alpha = 1.0f;
  int completes = 0;
  tw.To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.15f)
      .SetDelay(0.5f)
      .SetLoops(6, LoopType::Yoyo)
      .OnComplete([&] { ++completes; });
  // Through the delay and the first fade, to the point where alpha is at its lowest.
  Run(0.5f + 0.15f);
  EXPECT_NEAR(alpha, 0.0f, 1e-6f);
  // The remaining five of six passes; the last one runs back up, so alpha has to be exactly 1.
  Run(0.15f * 5);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTiming, EndlessLoopsNeverComplete) {
  int steps = 0;
  bool completed = false;
  auto t = tw.LocalMoveX(transform, 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete(
      [&] { completed = true; });
  Run(10.0f);
  // Ten seconds hold 40 passes of 0.25 s, each reported once.
  EXPECT_EQ(steps, 40);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.IsPlaying());
  t.Complete();  // an endless tween has no end to jump to
  EXPECT_TRUE(t.IsValid());
}

TEST_F(TweenTiming, IncrementalEndlessSpinTurnsOnePastTheOther) {
  tw.LocalRotate(transform, {0, 360, 0}, 4.0f, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  Run(1.0f);
  ExpectAngle(transform.localEulerAngles().y, 90);
  // 5.5 s in all at 90 degrees a second is 495, which is 135 past a full turn. The second pass has
  // to carry on from the first for this to hold.
  Run(4.5f);
  ExpectAngle(transform.localEulerAngles().y, 135);
}

TEST_F(TweenTiming, ZeroDurationEndsOnItsFirstFrame) {
  bool completed = false;
  // Endless loops would normally never complete, but passes without length can't be played out, so
  // this tween ends at its target on the first frame.
  tw.LocalMoveX(transform, 3, 0.0f).SetLoops(-1).OnComplete([&] { completed = true; });
  Frames(1);
  EXPECT_TRUE(completed);
  EXPECT_EQ(transform.localPosition().x, 3.0f);
}

TEST_F(TweenTiming, ElapsedPercentageOfAPassRunsForwardsOnBothWaysOfAYoyo) {
  auto t = tw.LocalMoveX(transform, 1, 0.4f).SetLoops(-1, LoopType::Yoyo);
  Run(0.1f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.25f, 1e-3f);
  // 30 frames in, the second pass is a quarter done. The percentage measures time within the pass,
  // so it reads 0.25 again although x is moving back.
  Run(0.4f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.25f, 1e-3f);
  EXPECT_EQ(t.CompletedLoops(), 1);
}

// Most frames take a short way through the update (no callback to run, the pass under way),
// the rest the long one. Both must leave a tween in exactly the same place: a plain tween, one
// with an id and a completion call (the short way still) and one with an update call (always
// the long way), of every loop type and with a delay, agree bit for bit on every frame.
TEST_F(TweenTiming, EveryWayThroughTheUpdateGivesTheSameValues) {
  const std::pair<LoopType, Ease> cases[] = {
      {LoopType::Restart, TweenService::DEFAULT_EASE}, {LoopType::Yoyo, TweenService::DEFAULT_EASE},
      {LoopType::Incremental, TweenService::DEFAULT_EASE}, {LoopType::Yoyo, Ease::Linear},
      {LoopType::Yoyo, Ease::InOutBack}, {LoopType::Incremental, Ease::InOutBack}};
  for (auto [type, ease] : cases) {
    SCOPED_TRACE(::testing::Message() << "loop type " << static_cast<int>(type) << ", ease " << static_cast<int>(ease));
    Transform* t[3];
    for (Transform*& each : t) each = &world.CreateObject("t")->transform();
    int completions = 0;
    // 0.37 s is 22.2 frames, so passes turn over in the middle of a frame. The whole run lasts 0.1
    // + 4 * 0.37 = 1.58 s, just under 95 frames, and the 110 below go past its end.
    tw.Move(*t[0], {3, -1, 2}, 0.37f).SetLoops(4, type).SetDelay(0.1f).SetEase(ease);
    tw.Move(*t[1], {3, -1, 2}, 0.37f).SetLoops(4, type).SetDelay(0.1f).SetEase(ease)
        .SetId(TweenId("fast")).OnComplete([&] { ++completions; });
    tw.Move(*t[2], {3, -1, 2}, 0.37f).SetLoops(4, type).SetDelay(0.1f).SetEase(ease)
        .OnUpdate([] {}).OnComplete([&] { ++completions; });
    for (int frame = 0; frame < 110; ++frame) {
      world.Frame(FRAME);
      const Vector3 plain = t[0]->position();
      for (int k = 1; k < 3; ++k) {
        const Vector3 other = t[k]->position();
        // Compares the raw bytes, which also tells 0 from -0. ASSERT stops at the first frame that
        // differs, before later ones repeat the failure.
        ASSERT_EQ(std::memcmp(&plain, &other, sizeof plain), 0) << "frame " << frame << ", tween " << k;
      }
    }
    // One completion from each of the two tweens that have the call; the plain one has none.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tw.ActiveCount(), 0u);
  }
}
