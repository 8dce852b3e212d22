/*
 * Checks movement, jumps, rotation, paths and shakes on the fixture's transform, in world or local
 * space. The tests stop at times where the value can be worked out by hand, or step frame by frame
 * to capture an extreme such as a jump's peak. Linear easing is set where an intermediate value
 * matters; tests that look at the end alone often keep the default.
 */
#include <algorithm>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::testing;

using TransformTweens = TweenTest;

TEST_F(TransformTweens, WorldMoveUnderAMovedParentEndsAtTheWorldPoint) {
  GameObject* parent = world.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  transform.SetParent(&parent->transform());
  tw.Move(transform, {1, 2, 3}, 0.3f);
  Run(0.3f);
  ExpectNear(transform.position(), {1, 2, 3});
  // The parent sits at x = 10, so the world target x = 1 becomes 1 - 10 = -9 locally.
  ExpectNear(transform.localPosition(), {-9, 2, 3});
}

TEST_F(TransformTweens, JumpPeaksAtItsPowerAndLandsOnTheEnd) {
  transform.SetPosition({0, 1, 0});
  tw.Jump(transform, {4, 1, 2}, 2.5f, 1, 0.65f);
  float peak = -1;
  // The 0.65 s jump takes 39 frames. Sampling per frame can miss the exact top of 1 + 2.5 = 3.5,
  // which is why the peak has a wider tolerance.
  for (int i = 0; i < 39; ++i) {
    Frames(1);
    peak = std::max(peak, transform.position().y);
  }
  EXPECT_NEAR(peak, 3.5f, 0.01f);
  ExpectNear(transform.position(), {4, 1, 2});
}

TEST_F(TransformTweens, SeveralJumpsTouchDownBetweenTheirArcs) {
  // Two jumps share the 1 s, so the peaks fall at 0.25 and 0.75 and the landing between them at
  // 0.5, with x halfway.
  tw.LocalJump(transform, {2, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_NEAR(transform.localPosition().y, 1.0f, 1e-4f);
  Run(0.25f);
  EXPECT_NEAR(transform.localPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(transform.localPosition().x, 1.0f, 1e-4f);
  Run(0.25f);
  EXPECT_NEAR(transform.localPosition().y, 1.0f, 1e-4f);
}

TEST_F(TransformTweens, JumpToADifferentHeightEndsThere) {
  transform.SetPosition({0, 0, 0});
  // The arc must ride on the change in height: returning to the starting y would miss 0.2.
  tw.Jump(transform, {1, 0.2f, 1}, 1.5f, 1, 0.4f);
  Run(0.4f);
  ExpectNear(transform.position(), {1, 0.2f, 1});
}

TEST_F(TransformTweens, FastRotationTakesTheShortWayRound) {
  transform.SetLocalEulerAngles({0, 350, 0});
  tw.LocalRotate(transform, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  // The short way from 350 to 10 is 20 degrees through 360, which reads as 0 halfway. The long way
  // would be passing 180 here.
  ExpectAngle(transform.localEulerAngles().y, 0);
  Run(0.5f);
  ExpectAngle(transform.localEulerAngles().y, 10);
}

TEST_F(TransformTweens, RotationBeyond360SpinsAFullTurn) {
  tw.LocalRotate(transform, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  // The end heading equals the start, so the stops at a quarter and a half are what prove that a
  // turn took place.
  Run(0.25f);
  ExpectAngle(transform.localEulerAngles().y, 90);
  Run(0.25f);
  ExpectAngle(transform.localEulerAngles().y, 180);
  Run(0.5f);
  ExpectAngle(transform.localEulerAngles().y, 0);
}

TEST_F(TransformTweens, LookAtTurnsToFaceThePoint) {
  transform.SetPosition({1, 0, 1});
  // The argument is a point, not a direction: from {1, 0, 1} to {5, 0, 1} is straight along x.
  tw.LookAt(transform, {5, 0, 1}, 0.3f);
  Run(0.3f);
  ExpectNear(transform.forward(), {1, 0, 0});
}

TEST_F(TransformTweens, LinearPathRunsAtAnEvenSpeedThroughItsPoints) {
  // Lengths 1 and 3: a quarter of the time reaches the corner.
  tw.LocalPath(transform, {{1, 0, 0}, {1, 3, 0}}, 1.0f, PathType::Linear).SetEase(Ease::Linear);
  Run(0.25f);
  ExpectNear(transform.localPosition(), {1, 0, 0});
  // Three quarters of the total length 4 is 3, which is 1 along the first leg and 2 up the second.
  Run(0.5f);
  ExpectNear(transform.localPosition(), {1, 2, 0});
  Run(0.25f);
  ExpectNear(transform.localPosition(), {1, 3, 0});
}

TEST_F(TransformTweens, CatmullRomPathPassesThroughEveryPointAndEndsOnTheLast) {
  transform.SetLocalPosition({140, -90, 7});
  std::vector<Vector3> points{{-10, 5, 7}, {-50, -40, 7}, {-10, -90, 7}, {140, 5, 7}};
  tw.LocalPath(transform, points, 2.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
  // Holds the closest approach to each point over all frames, starting from a distance larger than
  // any on this path.
  std::vector<float> nearest(points.size(), 1e9f);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    for (size_t p = 0; p < points.size(); ++p)
      nearest[p] = std::min(nearest[p], Vector3::Distance(transform.localPosition(), points[p]));
    EXPECT_NEAR(transform.localPosition().z, 7.0f, 1e-4f);
  }
  // Frames are about 4 units apart along this path.
  for (float d : nearest) EXPECT_LT(d, 3.0f);
  ExpectNear(transform.localPosition(), points.back(), 1e-3f);
}

TEST_F(TransformTweens, YoyoPathReturnsToWhereItStarted) {
  transform.SetLocalPosition({0, 0, 0});
  // The starting position is not among the points given, yet the way back has to end on it.
  tw.LocalPath(transform, {{0, -45, 0}, {-168, -68, 0}}, 0.65f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
  Run(0.65f);
  ExpectNear(transform.localPosition(), {-168, -68, 0}, 1e-3f);
  Run(0.65f);
  ExpectNear(transform.localPosition(), {0, 0, 0}, 1e-3f);
}

TEST_F(TransformTweens, ShakeSwingsWithinItsStrengthAndEndsWhereItStarted) {
  transform.SetLocalEulerAngles({0, 30, 0});
  const Quaternion start = transform.localRotation();
  // The lower bound proves that the shake moves at all, and the upper one leaves half a degree of
  // slack over the strength of 15. Angles are measured from the tilted start, so returning to zero
  // rotation instead would fail the last check.
  tw.ShakeRotation(transform, 0.75f, 15.0f, 15, 90.0f, true);
  float widest = 0;
  for (int i = 0; i < 45; ++i) {
    Frames(1);
    widest = std::max(widest, Quaternion::Angle(start, transform.localRotation()));
  }
  EXPECT_GT(widest, 3.0f);
  EXPECT_LT(widest, 15.5f);
  EXPECT_LT(Quaternion::Angle(start, transform.localRotation()), 0.01f);
}
