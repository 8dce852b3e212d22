/*
 * Checks how cameras project points and how the CameraSystem picks a virtual camera and moves the
 * main one to its view. The fixture builds a world with one tagged main camera, and the tests add
 * virtual cameras with priorities. Changes to priorities, targets or active state show in the main
 * camera's pose only after the next world.Frame, so the tests run a frame before they look. The
 * blend tests first run one frame for the switch itself, then count the blend's time from there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/CameraSystem.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Gives the tests a world whose main camera has its tag before any frame runs. The objects and
// components belong to the world, so the pointers here are only borrowed.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    GameObject* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    main = o->AddComponent<Camera>();
  }
  VirtualCamera* MakeVirtual(const char* name, Vector3 at, int priority) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    auto* v = o->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    return v;
  }
  void Run(float seconds) {
    // Rounds instead of truncating, because 0.25 / kFrame may land just under 15 in floats and a
    // cut would lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.Frame(kFrame);
  }
  Vector3 MainPosition() const { return main->transform().position(); }

  World world;
  Camera* main = nullptr;
  // Must stay below world: members are initialised in the order they are declared, and this one
  // calls into it.
  CameraSystem& cameras = world.GetService<CameraSystem>();
};

}  // namespace

TEST_F(CameraTest, ProjectsLeftHandedWithTheOriginAtTheBottomLeft) {
  // At the origin looking down +z, 60° vertical field, on a 1080 × 2340 portrait screen.
  const float h = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);  // half the height seen at depth 10
  // The field of view is vertical, so the width follows from the aspect: h is about 5.77 and w
  // about 2.66.
  const float w = h * 1080.0f / 2340.0f;
  // x and y are pixels, and z is the depth in front of the camera in world units, not a pixel
  // value.
  ExpectNear(main->WorldToScreenPoint({0, 0, 10}), {540, 1170, 10});
  ExpectNear(main->WorldToScreenPoint({w, h, 10}), {1080, 2340, 10});
  ExpectNear(main->WorldToScreenPoint({-w, -h, 10}), {0, 0, 10});
  EXPECT_LT(main->WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind the camera
  // Turned to face +x (yaw 90), a point ahead of it lands in the middle.
  main->transform().SetEulerAngles({0, 90, 0});
  ExpectNear(main->WorldToScreenPoint({7, 0, 0}), {540, 1170, 7});
  EXPECT_GT(main->WorldToScreenPoint({7, 0, -1}).x, 540);  // the camera's right is world -z
}

TEST_F(CameraTest, ScreenRaysPassThroughTheProjectedPoint) {
  main->transform().SetPositionAndRotation({3, 8, -6}, Quaternion::Euler(35, 20, 0));
  main->fieldOfView = 45;
  const Vector3 target{4.5f, 0.5f, 7};
  Vector3 screen = main->WorldToScreenPoint(target);
  Ray ray = main->ScreenPointToRay({screen.x, screen.y});
  // Measured from the ray's own origin, which lies about a near-plane distance in front of the
  // camera rather than at its position.
  Vector3 toTarget = target - ray.origin;
  ExpectNear(ray.direction, toTarget.Normalized());
  EXPECT_NEAR(Vector3::Distance(main->transform().position(), ray.origin), main->nearClipPlane, 0.05f);
  // The z from the projection carries the depth, which is what lets a screen point be turned back
  // into a single world point.
  ExpectNear(main->ScreenToWorldPoint(screen), target, 1e-2f);
}

TEST_F(CameraTest, TheHighestPriorityCameraIsShownAtOnceAtFirst) {
  MakeVirtual("low", {1, 2, 3}, 9);
  VirtualCamera* high = MakeVirtual("high", {4, 5, 6}, 10);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.LiveCamera(), high);
  EXPECT_TRUE(high->IsLive());
  // With nothing shown before, there is no view to blend from, so the first camera is a cut.
  EXPECT_FALSE(cameras.IsBlending());
  ExpectNear(MainPosition(), {4, 5, 6});
}

TEST_F(CameraTest, ABlendEasesInAndOutAndReachesTheNewCamera) {
  VirtualCamera* a = MakeVirtual("arcade", {0, 10, 0}, 10);
  VirtualCamera* b = MakeVirtual("runner", {20, 10, 0}, 9);
  b->fieldOfView = 40;
  world.Frame(kFrame);
  a->SetPriority(9);
  b->SetPriority(10);
  world.Frame(kFrame);  // the switch: the blend starts from what was shown
  EXPECT_TRUE(cameras.IsBlending());
  EXPECT_EQ(cameras.LiveCamera(), b);
  // The switching frame still shows the old view; time on the blend counts from the frames after
  // it.
  ExpectNear(MainPosition(), {0, 10, 0});
  Run(0.25f);
  const float quarter = MainPosition().x;
  EXPECT_GT(quarter, 0.0f);
  // Linear motion would be at 5 after a quarter of the one-second blend.
  EXPECT_LT(quarter, 20.0f * 0.25f);  // eased in: slower than linear at first
  Run(0.25f);
  ExpectNear(MainPosition(), {10, 10, 0});  // halfway at half time
  // The lens blends along with the position: halfway between 60 and 40.
  EXPECT_NEAR(main->fieldOfView, 50, 1e-3f);
  Run(0.5f);
  EXPECT_FALSE(cameras.IsBlending());
  ExpectNear(MainPosition(), {20, 10, 0});
  EXPECT_EQ(main->fieldOfView, 40);
}

TEST_F(CameraTest, EqualPrioritiesGoToTheCameraActivatedLast) {
  VirtualCamera* first = MakeVirtual("first", {0, 0, 0}, 10);
  VirtualCamera* second = MakeVirtual("second", {5, 0, 0}, 10);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.LiveCamera(), second);
  // An inactive camera drops out whatever its priority; switching it on again makes it the latest
  // activated, so it wins the tie once more.
  second->gameObject().SetActive(false);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.LiveCamera(), first);
  second->gameObject().SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(cameras.LiveCamera(), second);
}

TEST_F(CameraTest, FollowAndLookAtTrackTheirTargetsWithOffsets) {
  GameObject* player = world.CreateObject("player");
  VirtualCamera* cam = MakeVirtual("cam", {}, 10);
  cam->follow = player;
  cam->lookAt = player;
  cam->followOffset = {0, 6, -8};
  cam->lookAtOffset = {0, 1, 0};
  cameras.defaultBlend = 0;
  player->transform().SetPosition({10, 0, 5});
  world.Frame(kFrame);
  // By default the offset is added along the world axes: (10, 0, 5) + (0, 6, -8) = (10, 6, -3).
  ExpectNear(MainPosition(), {10, 6, -3});
  ExpectNear(main->transform().forward(), (Vector3{10, 1, 5} - Vector3{10, 6, -3}).Normalized());
  // The camera looks straight at the point, so it lands mid-screen and its depth equals the full
  // distance.
  ExpectNear(main->WorldToScreenPoint({10, 1, 5}), {540, 1170, Vector3::Distance({10, 1, 5}, {10, 6, -3})});
  // Locked to the target's yaw, the offset turns with it.
  cam->binding = FollowBinding::LockToTargetWithWorldUp;
  player->transform().SetEulerAngles({0, 90, 0});
  world.Frame(kFrame);
  // Yaw 90 turns the offset (0, 6, -8) into (-8, 6, 0), which puts the camera at (2, 6, 5).
  ExpectNear(MainPosition(), {10 - 8, 6, 5});
}

TEST_F(CameraTest, AnInterruptedBlendStartsFromTheViewOfThatMoment) {
  VirtualCamera* a = MakeVirtual("a", {0, 0, 0}, 10);
  VirtualCamera* b = MakeVirtual("b", {10, 0, 0}, 1);
  VirtualCamera* c = MakeVirtual("c", {0, 10, 0}, 1);
  world.Frame(kFrame);
  b->SetPriority(20);
  world.Frame(kFrame);
  // Stops halfway through the blend from a to b, so that c takes over while neither camera's own
  // position is on screen.
  Run(0.5f);
  const Vector3 midway = MainPosition();
  c->SetPriority(30);
  world.Frame(kFrame);
  ExpectNear(MainPosition(), midway);  // no jump when the target changes
  Run(1.0f);
  ExpectNear(MainPosition(), {0, 10, 0});
  (void)a;
}

TEST_F(CameraTest, TheMainCameraIsTheActiveOneTaggedMainCamera) {
  EXPECT_EQ(cameras.MainCamera(), main);
  main->gameObject().SetActive(false);
  // The lookup sees the switch at once, with no frame in between.
  EXPECT_EQ(cameras.MainCamera(), nullptr);
  // Without a main camera the service throws instead of returning a made-up point.
  EXPECT_THROW(cameras.WorldToScreenPoint({0, 0, 1}), std::logic_error);
  GameObject* other = world.CreateObject("other");
  other->SetTag("MainCamera");
  Camera* second = other->AddComponent<Camera>();
  // The first camera still has its tag but stays inactive, so the lookup passes over it.
  EXPECT_EQ(cameras.MainCamera(), second);
}
