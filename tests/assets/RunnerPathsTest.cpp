#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AssetFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "bonus/HexagonField.h"
#include "bonus/Sliceable.h"
#include "bonus/Slicer.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"

namespace assets_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The frame the paths are drawn in: where the gameplay manager puts the next path, the store's
// bonus door, and how far the store is moved during a run.
const Vector3 NEXT_PATH_POINT{-15.8f, -0.01f, 130};
const Vector3 FIRST_PAST_PATH_POINT{-9, 0, 0};
const Vector3 BONUS_DOOR{-6.8f, 0, 108};
const Vector3 STORE_MOVE{-15.8f, -0.25f, 226.3f};
constexpr float PATH_START = -22.0f, PATH_END = 166.3f, PLATFORM_TOP = -0.19f;
// The track as the slide steering keeps the runner on it (local x), and the runner's capsule.
constexpr float TRACK_CENTRE = 9.0f, TRACK_HALF_WIDTH = 2.05f, PLAYER_RADIUS = 0.35f;

struct Box {
  Vector3 min, max;
};

// World box of a renderer's mesh as it is placed now.
Box WorldBox(const engine::MeshRenderer& r) {
  const engine::Mesh& mesh = *r.mesh();
  Vector3 lo = mesh.boundsMin, hi = mesh.boundsMax;
  Box b{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vector3 w = r.WorldMatrix().MultiplyPoint(corner);
    b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
    b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
  }
  return b;
}

class RunnerPathTest : public AssetTest, public ::testing::WithParamInterface<int> {
 protected:
  GameObject* Path() { return Make("Prefabs/RunnerPaths/Runner" + std::to_string(GetParam())); }
};

TEST_P(RunnerPathTest, PlatformsAreSolidBoxesWhoseTopsCarryTheRunsProducts) {
  auto platforms = WithTag(*Path(), "Platform");
  ASSERT_GE(platforms.size(), 5u);
  for (GameObject* p : platforms) {
    auto* r = p->GetComponent<engine::MeshRenderer>();
    auto* c = p->GetComponent<engine::BoxCollider>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isTrigger());
    EXPECT_NEAR(WorldBox(*r).max.y, PLATFORM_TOP, 0.01f) << p->name();
    EXPECT_NEAR(c->bounds().max().y, PLATFORM_TOP, 0.01f) << p->name();
  }
}

// Hexagon fields bridge some gaps: their tiles are platforms too, laid at the field's first frame.
TEST_P(RunnerPathTest, SomePlatformOrTileSpansEveryStepFromTheDoorToTheStore) {
  GameObject* path = Path();
  world.Frame(1.0f / 60.0f);
  auto platforms = WithTag(*path, "Platform");
  for (float z = PATH_START + 0.05f; z < PATH_END; z += 0.25f) {
    bool covered = std::any_of(platforms.begin(), platforms.end(), [&](GameObject* p) {
      Box b = WorldBox(*p->GetComponent<engine::MeshRenderer>());
      return b.min.z < z && z < b.max.z;
    });
    EXPECT_TRUE(covered) << "a gap at z " << z;
  }
}

TEST_P(RunnerPathTest, ItStartsAtTheBonusDoorAndFinishesInTheMovedStoresArrivalGap) {
  GameObject* path = Path();
  auto starts = WithTag(*path, "StartLine"), finishes = WithTag(*path, "FinishLine");
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(finishes.size(), 1u);
  for (GameObject* line : {starts.front(), finishes.front()}) {
    auto* c = line->GetComponent<engine::BoxCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isTrigger());
  }
  // Placed as the next path, the start line lies just past the bonus door.
  Vector3 start = starts.front()->transform().position() + NEXT_PATH_POINT;
  EXPECT_NEAR(start.x, BONUS_DOOR.x, 0.01f);
  EXPECT_GT(start.z, BONUS_DOOR.z);
  EXPECT_LT(start.z, BONUS_DOOR.z + 3);
  // The finish, moved back with the store, lands at the store's front near x 9.
  Vector3 finish = finishes.front()->transform().position() + NEXT_PATH_POINT - STORE_MOVE;
  EXPECT_NEAR(finish.x, 9.0f, 0.5f);
  EXPECT_GT(finish.z, 69.0f);
  EXPECT_LT(finish.z, 71.0f);
}

TEST_P(RunnerPathTest, TrapsAreSolidAndCoinsAreTaggedTriggers) {
  GameObject* path = Path();
  auto traps = WithTag(*path, "Trap");
  ASSERT_GE(traps.size(), 5u);
  for (GameObject* t : traps) {
    auto* c = t->GetComponent<engine::Collider>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->isTrigger()) << t->name();  // traps act on solid contact
  }
  auto coins = WithTag(*path, "Coin");
  ASSERT_GE(coins.size(), 10u);
  for (GameObject* coin : coins) EXPECT_TRUE(coin->GetComponent<engine::Collider>()->isTrigger());
}

// The first past path lies at FIRST_PAST_PATH_POINT, which runs its middle under the store: there
// nothing of it may rise above the store's floor.
TEST_P(RunnerPathTest, TheStretchUnderTheStoreStaysBelowItsFloor) {
  GameObject* path = Path();
  path->transform().SetPosition(FIRST_PAST_PATH_POINT);
  for (auto* r : path->GetComponentsInChildren<engine::MeshRenderer>()) {
    Box b = WorldBox(*r);
    bool underStore = b.max.z > 57.0f && b.min.z < 110.0f && b.max.x > -10.8f && b.min.x < 10.8f;
    if (underStore) {
      EXPECT_LT(b.max.y, -0.125f) << r->gameObject().name() << " at z " << b.min.z;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runners, RunnerPathTest, ::testing::Range(1, 6), ::testing::PrintToStringParamName());

}  // namespace
}  // namespace assets_test
