/*
 * Covers small helpers that do not depend on each other: delayed calls, searches through a
 * hierarchy, number formatting, angles and shuffling, and the frame rate cap. Only the delayed
 * calls need time to pass, so their tests step a world on a fixed frame; the rest compare return
 * values directly.
 */
#include <gtest/gtest.h>

#include "core/AnimationManager.h"
#include "core/FrameRateLimiter.h"
#include "core/MathUtil.h"
#include "core/TransformExtensions.h"

using namespace game;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void RunFor(World& world, float seconds) {
  // Rounded because the division can land just under a whole number, and truncating would then
  // lose a frame; 0.5 s gives 30 frames.
  int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) world.Frame(kFrame);
}
}  // namespace

TEST(AnimationManagerCalls, NewerTaggedCallReplacesTheOlder) {
  World world;
  auto* anim = world.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
  std::vector<std::pair<std::string, double>> ran;
  anim->CallAfter([&] { ran.emplace_back("first", world.time().time); }, 1.0f, 7);
  RunFor(world, 0.5f);
  anim->CallAfter([&] { ran.emplace_back("second", world.time().time); }, 1.0f, 7);
  // Runs to 2.5 s, past both the first call's due time of 1.0 s and the second's of 1.5 s, so a
  // surviving first call would be recorded too.
  RunFor(world, 2.0f);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].first, "second");
  EXPECT_NEAR(ran[0].second, 1.5, kFrame + 1e-6);
  EXPECT_FALSE(anim->HasCall(7));
}

TEST(AnimationManagerCalls, UntaggedZeroDelayRunsAtOnceAndStopCallOfNothingIsHarmless) {
  World world;
  auto* anim = world.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
  bool ran = false;
  anim->StopCall(3);
  anim->CallAfter([&] { ran = true; }, 0.0f);
  // No frame has run yet: a zero delay runs the function inside CallAfter itself.
  EXPECT_TRUE(ran);
  bool stopped = false;
  anim->CallAfter([&] { stopped = true; }, 0.5f, 4);
  anim->StopCall(4);
  RunFor(world, 1.0f);
  EXPECT_FALSE(stopped);
}

TEST(HierarchySearch, DepthFirstChildrenInOrderParentExcluded) {
  World world;
  auto* root = world.CreateObject("root");
  root->SetTag("Coin");
  auto* a = world.CreateObject("a", &root->transform());
  auto* a1 = world.CreateObject("a1", &a->transform());
  auto* b = world.CreateObject("b", &root->transform());
  a1->SetTag("Coin");
  b->SetTag("Coin");
  // The order tells the walks apart: depth first reaches a1 beneath a before b, while breadth
  // first would give b first. The root has the tag as well but is left out.
  EXPECT_EQ(TransformExtensions::FindObjectsWithTag(root->transform(), "Coin"), (std::vector<GameObject*>{a1, b}));
  EXPECT_EQ(TransformExtensions::FindObjectWithTag(root->transform(), "Coin"), a1);
  EXPECT_EQ(TransformExtensions::FindObjectWithName(root->transform(), "b"), b);
  EXPECT_EQ(TransformExtensions::FindObjectWithName(root->transform(), "root"), nullptr);
}

TEST(NumberFormats, FormattedTextKeepsWholeNumbersPlain) {
  NumberFormat english = NumberFormat::English();
  // Group separator, decimal separator, then the digits per group.
  NumberFormat german{".", ",", 3};
  EXPECT_EQ(TransformExtensions::FormattedText(3.0f, 2, english), "3");
  EXPECT_EQ(TransformExtensions::FormattedText(2.5f, 1, english), "2.5");
  EXPECT_EQ(TransformExtensions::FormattedText(2.5f, 1, german), "2,5");
  EXPECT_EQ(TransformExtensions::FormattedText(-1.5f, 1, english), "-1");
  // A number with a fraction is padded to the requested decimals, whereas 3.0 above drops them
  // altogether.
  EXPECT_EQ(TransformExtensions::FormattedText(1234.5f, 2, english), "1,234.50");
  EXPECT_EQ(TransformExtensions::FormatNumber(1234567.0, 0, german), "1.234.567");
  EXPECT_EQ(TransformExtensions::FormatNumber(999.0, 0, english), "999");
}

TEST(NumberFormats, UserLocaleFallsBackToEnglish) {
  // The suites run under LC_ALL=C.UTF-8, which names no grouping.
  NumberFormat f = NumberFormat::User();
  EXPECT_EQ(f.groupSeparator, ",");
  EXPECT_EQ(f.decimalSeparator, ".");
}

TEST(MathUtilities, AngularPosAndShuffle) {
  Vector2 v = MathUtil::AngularPos(90.0f);
  // The angle is in degrees, measured from the x axis: 90 gives cosine 0 and sine 1.
  EXPECT_NEAR(v.x, 0.0f, 1e-6);
  EXPECT_NEAR(v.y, 1.0f, 1e-6);
  Random random(5);
  std::vector<int> one{42};
  MathUtil::Shuffle(one, random);
  EXPECT_EQ(one, std::vector<int>{42});
  std::vector<int> many{1, 2, 3, 4, 5, 6, 7, 8};
  MathUtil::Shuffle(many, random);
  // Sorting a copy proves that no element was lost or doubled. The order itself is not checked, as
  // an unchanged order is a valid shuffle.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(FrameRateCap, DefaultNeverSleepsAndLowCapsBehaveAsFour) {
  FrameRateLimiter limiter;
  EXPECT_EQ(limiter.SleepMillisecondsFor(0.001f), 0);
  limiter.MaxFrames = 2;
  // A cap of 2 is raised to 4, so a frame lasts 1000 / 4 = 250 ms. The call also writes the raised
  // value back, which the next line reads.
  EXPECT_EQ(limiter.SleepMillisecondsFor(0.0f), 250);
  EXPECT_EQ(limiter.MaxFrames, 4.0f);
  limiter.MaxFrames = 30;
  // A frame at 30 lasts 33.3 ms and 16.7 ms are used up; the remaining 16.7 is cut to 16.
  EXPECT_EQ(limiter.SleepMillisecondsFor(1.0f / 60.0f), 16);
}
