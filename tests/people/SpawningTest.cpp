#include <gtest/gtest.h>

#include <algorithm>

#include "PeopleScene.h"
#include "platform/navigation/NavigationAgent.h"

using namespace game;
using namespace game::test;

namespace {

// The pause the next pass will wait, read from a copy of the world's generator before the
// pass draws from it.
int ExpectedPause(World& world, int basePause) {
  Random probe = world.random();
  return probe.Range(0, 4) == 0 ? basePause / 2 : basePause;
}

// A store where customers have something to want: one open, stocked Food shelf.
struct SpawnScene : PeopleScene {
  explicit SpawnScene(uint64_t seed = 1) : PeopleScene(seed) {
    AddStorage(ProductType::Food)->uid = 0;
    AddShelf(ProductType::Food, {3, -0.125f, 84}, 3)->uid = 4;
    Cache();
    Frame();  // the managers copy the registry
  }
  // Starts spawning and runs to the end of the first pass (the next one waits 2 s or more).
  void RunOnePass() {
    const int pause = ExpectedPause(world, 9);
    StartSpawning();
    Run(static_cast<float>(pause) + 2 * kFrame);
  }
};

}  // namespace

TEST(CustomerSpawning, APassAddsACustomerOnlyWhileTheLinesAndTheStoreHaveRoom) {
  struct Case {
    int queueing, waiting, shopping;
    bool added;
  };
  const Case cases[] = {
      {7, 0, 0, true},  {8, 0, 0, false},   // at most 7 in the entrance line
      {0, 6, 0, true},  {0, 7, 0, false},   // at most 6 waiting at the desk
      {0, 0, 29, true}, {0, 0, 30, false},  // fewer than 30 in the store
  };
  for (const Case& c : cases) {
    SpawnScene scene;
    for (int i = 0; i < c.queueing; ++i) scene.AddStandIn(CustomerState::Queue, i);
    for (int i = 0; i < c.waiting; ++i) scene.AddStandIn(CustomerState::WaitAtBuyZone);
    for (int i = 0; i < c.shopping; ++i) scene.AddStandIn(CustomerState::Shop);
    const size_t before = scene.gameplay->customers.size();
    scene.RunOnePass();
    EXPECT_EQ(scene.gameplay->customers.size(), before + (c.added ? 1 : 0))
        << c.queueing << " queueing, " << c.waiting << " waiting, " << c.shopping << " shopping";
    // Every pass saves the stock, whether it added someone or not.
    const auto shelves = scene.prefs().GetSavedShelves();
    ASSERT_EQ(shelves.size(), 1u);
    EXPECT_EQ(shelves[0].uid, 4);
    EXPECT_EQ(shelves[0].curItem, 3);
    const auto storages = scene.prefs().GetSavedStorages();
    ASSERT_EQ(storages.size(), 1u);
    EXPECT_EQ(storages[0].productType, ProductType::Food);
  }
}

TEST(CustomerSpawning, TheNewCustomerTakesTheSmallestFreePlaceAndStandsThatFarBehindTheSpawnPoint) {
  SpawnScene scene;
  for (int place : {0, 1, 3}) scene.AddStandIn(CustomerState::Queue, place);
  // A customer past the line holds no place any more, whatever its old index.
  scene.AddStandIn(CustomerState::Shop, 2);
  scene.StartSpawning();
  ASSERT_TRUE(scene.RunUntil(9.1f, [&] { return scene.gameplay->customers.size() == 5; }));
  Customer* added = scene.gameplay->customers.back().Get();
  EXPECT_EQ(added->queueIndex, 2);
  EXPECT_EQ(added->transform().parent(), &scene.people->transform());
  // On the floor (the agent stands where the navigation data is): exactly behind in x and z.
  const Vector3 expected = scene.gameplay->customerSpawnPoint() - Vector3{0, 0, 2};
  EXPECT_LT(Flat(added->transform().position(), expected), 1e-4f);
  EXPECT_NEAR(added->transform().position().y, expected.y, 0.05f);
}

TEST(CustomerSpawning, ThePauseShrinksWithOpenShelvesAndIsSometimesHalved) {
  struct Case {
    int openShelves, basePause;
  };
  for (const Case c : {Case{0, 9}, Case{1, 9}, Case{2, 8}, Case{3, 8}, Case{10, 4}, Case{12, 4}}) {
    bool sawHalved = false, sawWhole = false;
    for (uint64_t seed = 1; seed < 40 && !(sawHalved && sawWhole); ++seed) {
      PeopleScene scene(seed);
      scene.AddStorage(ProductType::Food);
      for (int i = 0; i < 12; ++i) {
        ShelfController* shelf = scene.AddShelf(ProductType::Food, {-12.0f + 2 * i, -0.125f, 100}, 0, 5, false);
        shelf->isActivated = i < c.openShelves;
      }
      scene.Cache();
      scene.Frame();
      const int pause = ExpectedPause(scene.world, c.basePause);
      (pause == c.basePause ? sawWhole : sawHalved) = true;
      const double t0 = scene.Now();
      scene.StartSpawning();
      ASSERT_TRUE(scene.RunUntil(9.1f, [&] { return !scene.gameplay->customers.empty(); }));
      EXPECT_NEAR(scene.Now() - t0, pause, kFrame + 1e-6) << c.openShelves << " open shelves, seed " << seed;
    }
    EXPECT_TRUE(sawHalved && sawWhole) << c.openShelves << " open shelves";
  }
}

TEST(CustomerSpawning, PassesFollowOneAnotherAndEachAddsAtMostOneCustomer) {
  SpawnScene scene;
  scene.StartSpawning();
  std::vector<double> arrivals;
  std::vector<engine::EntityId> seen;  // ids, never reused by a later customer
  for (int i = 0; i < static_cast<int>(60.0f / kFrame); ++i) {
    scene.Frame();
    EXPECT_TRUE(scene.gameplay->isCustomerSystemRunning);
    int added = 0;
    for (const auto& c : scene.gameplay->customers)
      if (c && std::find(seen.begin(), seen.end(), c.Id()) == seen.end()) {
        seen.push_back(c.Id());
        ++added;
      }
    EXPECT_LE(added, 1);
    if (added > 0) arrivals.push_back(scene.Now());
  }
  ASSERT_GE(arrivals.size(), 6u);  // a pass waits 9 s at most
  for (size_t i = 1; i < arrivals.size(); ++i) EXPECT_GE(arrivals[i] - arrivals[i - 1], 2.0 - 1e-6);
}

TEST(PeopleActivity, SwitchesAndMovesEveryCustomersAgent) {
  SpawnScene scene;
  Customer* a = scene.AddCustomer({5, -0.125f, 76});
  Customer* b = scene.AddCustomer({-5, -0.125f, 76});
  scene.Run(0.5f);
  scene.gameplay->UpdatePeopleActivity(false);
  EXPECT_FALSE(a->agent->enabled());
  EXPECT_FALSE(b->agent->enabled());

  const Vector3 delta{0, 0, 3};
  const Vector3 aAt = a->transform().position(), aTo = a->nextPoint;
  scene.gameplay->MovePeopleBy(delta);
  EXPECT_EQ(a->nextPoint, aTo + delta);
  EXPECT_LT(Vector3::Distance(a->transform().position(), aAt + delta), 1e-3f);
  EXPECT_TRUE(a->agent->enabled());
  EXPECT_TRUE(b->agent->enabled());
  EXPECT_TRUE(a->agent->isOnNavMesh());
}
