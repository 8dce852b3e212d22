/*
 * Checks the built Level1 prefab by tag, child path, component and position, then walks agents
 * across its navigation surface. StoreTest builds the level for each test and keeps pointers to
 * its root and its IdleWorld object, which the tests search from. StoreNavigationTest runs that
 * set-up first, switches regions and shelves to their bought state, and only then builds the
 * navigation mesh. Its tests therefore depend on the same child names and colliders that the
 * layout tests check.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetFixture.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationService.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"

namespace assets_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// These strings are the suffixes of object names such as Storage_Meat and Shelf_Dairy_2, so a
// spelling changed here must change in the prefab too. The region test lists its own types because
// Food has no region.
const char* const TYPES[] = {"Meat", "Fruit", "Dairy", "Snack", "Drink", "Food"};

// The store's fixed points, as the gameplay manager names them.
const Vector3 PLAYER_SPAWN{1, -0.125f, 80};
const Vector3 STORAGE_POINT{-6.35f, -0.125f, 80};
// Head of the entrance line, which runs from here towards lower z.
const Vector3 CUSTOMER_SPAWN{5, -0.125f, 74};
const Vector3 CUSTOMER_EXIT{-1, -0.125f, 105};
// Head of the desk queue, which also runs towards lower z. The desk's own position is checked
// relative to this point.
const Vector3 CASHIER_POINT{-1.5f, -0.125f, 93.7f};

class StoreTest : public AssetTest {
 protected:
  void SetUp() override {
    level = Make("Prefabs/Levels/Level1");
    // Searches below the level root, so the level has to be made first.
    store = Named(*level, "IdleWorld");
  }
  // Gives null both for a missing path and for an object without a label, so one null check in a
  // test covers both cases.
  const engine::TextLabel* Label(GameObject& root, const std::string& path) {
    GameObject* o = Child(root, path);
    return o ? o->GetComponent<engine::TextLabel>() : nullptr;
  }
  // Set by SetUp for each test; the fixture never deletes either object.
  GameObject* level = nullptr;
  GameObject* store = nullptr;
};

TEST_F(StoreTest, TheStoreIsAChildTaggedIdleWorldAtTheOriginHoldingTheSurfaceIdle) {
  EXPECT_EQ(level->tag(), "Untagged");  // customers live beside the store, under the level root
  auto tagged = WithTag(*level, "IdleWorld");
  // Stops the test here on a wrong count, because front() on an empty vector is undefined.
  ASSERT_EQ(tagged.size(), 1u);
  // Comparing the parent's address demands a direct child of the root; a deeper descendant would
  // fail.
  EXPECT_EQ(tagged.front()->transform().parent(), &level->transform());
  EXPECT_EQ(tagged.front()->transform().position(), Vector3::Zero());
  GameObject* idle = Named(*level, "Idle");
  ASSERT_NE(idle, nullptr);
  EXPECT_TRUE(idle->transform().IsChildOf(&store->transform()));
  EXPECT_NE(idle->GetComponent<engine::NavigationSurface>(), nullptr);
  // Every store object the world cache looks for is built on the surface.
  for (const char* tag : {"Storage", "Shelf", "Region", "InteractionZone", "CashierController"})
    for (GameObject* o : WithTag(*level, tag)) EXPECT_TRUE(o->transform().IsChildOf(&idle->transform())) << o->name();
}

TEST_F(StoreTest, OneStoragePerProductTypeWithItsZoneSignAndCounter) {
  auto storages = WithTag(*level, "Storage");
  ASSERT_EQ(storages.size(), 6u);
  // Together with the count of six, the names prove one storage per type. Two objects called
  // Storage_Meat would merge into one entry, and some other type would then be found 0 times.
  std::set<std::string> names;
  for (GameObject* s : storages) {
    SCOPED_TRACE(s->name());
    names.insert(s->name());
    auto* zone = s->GetComponent<engine::BoxCollider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger());
    // Has to be an ASSERT, since the next line dereferences the same child.
    ASSERT_NE(Child(*s, "InteractZone"), nullptr);
    EXPECT_NE(Child(*s, "InteractZone")->GetComponent<engine::SpriteRenderer>(), nullptr);
    ASSERT_NE(Child(*s, "SignBoard/StorageIcon"), nullptr);
    EXPECT_NE(Child(*s, "SignBoard/StorageIcon")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(Label(*s, "CounterBoard/CountText"), nullptr);
    // Its products float at 1.2 above it: the crate stays lower than that.
    EXPECT_LT(Child(*s, "Crate")->GetComponent<engine::BoxCollider>()->size().y, 1.1f);
    // The storage area lies on the left, around the idle workers' point.
    EXPECT_NEAR(s->transform().position().x, STORAGE_POINT.x, 3.0f);
    // With the storage point at x -6.35 and z 80, the accepted area is x from -9.35 to -3.35 and z
    // from 74 to 86.
    EXPECT_NEAR(s->transform().position().z, STORAGE_POINT.z, 6.0f);
  }
  for (const char* type : TYPES) EXPECT_EQ(names.count(std::string("Storage_") + type), 1u) << type;
}

TEST_F(StoreTest, AtLeastTwoShelvesPerTypeEachWithRowsZonesBoardsAndTwoVolumes) {
  auto shelves = WithTag(*level, "Shelf");
  std::map<std::string, int> perType;
  for (GameObject* s : shelves) {
    SCOPED_TRACE(s->name());
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test: Shelf_Dairy_2 counts for Dairy. The underscore after the type keeps a longer
    // type name with the same beginning from matching.
    for (const char* type : TYPES)
      if (s->name().rfind(std::string("Shelf_") + type + "_", 0) == 0) ++perType[type];
    EXPECT_NE(Child(*s, "TopFloor"), nullptr);
    EXPECT_NE(Child(*s, "BottomFloor"), nullptr);
    EXPECT_GT(Child(*s, "TopFloor")->transform().localPosition().y, Child(*s, "BottomFloor")->transform().localPosition().y);
    EXPECT_NE(Child(*s, "Model"), nullptr);
    ASSERT_NE(Child(*s, "PlaceZone"), nullptr);
    EXPECT_NE(Child(*s, "PlaceZone")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(Child(*s, "Model/Header/ProductIcon")->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_NE(Label(*s, "SignBoard/SignText"), nullptr);
    EXPECT_NE(Label(*s, "BuyZone/PriceBoard/PriceText"), nullptr);
    // A shelf carries both colliders at once, and its state decides which settings apply.
    // StoreNavigationTest flips the two settings checked here to open the shelf.
    auto* box = s->GetComponent<engine::BoxCollider>();
    auto* capsule = s->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(box->isTrigger());       // the buy zone while locked
    EXPECT_FALSE(capsule->enabled());  // switched on when the shelf opens
    // The place zone lies inside the open shelf's volume.
    Vector3 zone = Child(*s, "PlaceZone")->transform().localPosition();
    // Only the z distance is compared, and it must be strictly less than the radius; an offset in
    // x would not be noticed.
    EXPECT_LT(std::abs(zone.z - capsule->center().z), capsule->radius());
  }
  // Indexing the map creates a zero for a type that no shelf matched, so a missing type fails as 0
  // against 2 instead of throwing.
  for (const char* type : TYPES) EXPECT_GE(perType[type], 2) << type;
}

TEST_F(StoreTest, FiveClosedRegionsOneForEachTypeButFood) {
  auto regions = WithTag(*level, "Region");
  ASSERT_EQ(regions.size(), 5u);
  std::set<std::string> names;
  for (GameObject* r : regions) {
    SCOPED_TRACE(r->name());
    names.insert(r->name());
    ASSERT_NE(Child(*r, "Content"), nullptr);
    // The search starts at this region's Content, so shelves elsewhere in the store do not count
    // towards its two.
    EXPECT_GE(WithTag(*Child(*r, "Content"), "Shelf").size(), 2u);
    GameObject* price = Named(*Child(*r, "Marker"), "PriceText");
    ASSERT_NE(price, nullptr);
    EXPECT_NE(price->GetComponent<engine::TextLabel>(), nullptr);
    // The price board's parent is the marker the region hides once bought.
    EXPECT_TRUE(price->transform().parent()->parent()->IsChildOf(&Child(*r, "Marker")->transform()));
    // StoreNavigationTest disables both of these colliders on each region without a null check, so
    // it relies on their presence.
    ASSERT_NE(r->GetComponent<engine::BoxCollider>(), nullptr);
    ASSERT_NE(r->GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_TRUE(r->GetComponent<engine::BoxCollider>()->isTrigger());
  }
  // Five regions with these five names each present leave no room for a duplicate or for a Food
  // region.
  for (const char* type : {"Meat", "Fruit", "Dairy", "Snack", "Drink"}) EXPECT_EQ(names.count(std::string("Region_") + type), 1u);
}

TEST_F(StoreTest, TheCashDeskStandsLeftOfItsQueueWithItsLedDropPointAndZone) {
  auto desks = WithTag(*level, "CashierController");
  ASSERT_EQ(desks.size(), 1u);
  GameObject& desk = *desks.front();
  const engine::TextLabel* led = Named(desk, "LedText")->GetComponent<engine::TextLabel>();
  ASSERT_NE(led, nullptr);
  EXPECT_EQ(led->text(), "WELCOME");
  ASSERT_NE(Child(desk, "DropCoinPos"), nullptr);
  ASSERT_NE(Child(desk, "InteractZoneVfx"), nullptr);
  // Left means smaller x here: the desk's x must be below -1.5.
  EXPECT_LT(desk.transform().position().x, CASHIER_POINT.x);
  EXPECT_NEAR(desk.transform().position().z, CASHIER_POINT.z, 1.5f);
  // The player's spot (where a hired cashier will stand) lies inside the desk's trigger.
  auto* zone = desk.GetComponent<engine::BoxCollider>();
  ASSERT_NE(zone, nullptr);
  EXPECT_TRUE(zone->isTrigger());
  Vector3 spot = Child(desk, "InteractZoneVfx")->transform().position();
  // The spot is lifted by 0.5 so that the point tested lies above the zone marker instead of at
  // its own height.
  EXPECT_TRUE(zone->bounds().Contains(spot + Vector3{0, 0.5f, 0}));
}

TEST_F(StoreTest, SevenPurchaseZonesHoldTheCashierAndTwoWorkers) {
  auto zones = WithTag(*level, "InteractionZone");
  ASSERT_EQ(zones.size(), 7u);
  // Totals run over all seven zones, so the test fixes how many cashiers and workers there are but
  // not which zone holds them.
  int cashiers = 0, workers = 0;
  for (GameObject* z : zones) {
    cashiers += static_cast<int>(WithTag(*z, "Cashier").size());
    workers += static_cast<int>(WithTag(*z, "Worker").size());
    EXPECT_NE(Named(*z, "PriceText"), nullptr) << z->name();
    EXPECT_NE(Named(*z, "LevelText"), nullptr) << z->name();
    EXPECT_NE(Named(*z, "DisplayPos"), nullptr) << z->name();
  }
  EXPECT_EQ(cashiers, 1);
  EXPECT_EQ(workers, 2);
}

TEST_F(StoreTest, TheTrashLidTheBonusDoorTheWallAndTheArrivalAreWhereTheGameExpects) {
  GameObject* trash = Named(*level, "TrashCan");
  ASSERT_NE(trash, nullptr);
  ASSERT_NE(Child(*trash, "Lid"), nullptr);
  EXPECT_EQ(Child(*trash, "Lid")->transform().localPosition(), (Vector3{0, 1.3f, -0.1f}));
  GameObject* door = Named(*level, "BonusDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_NEAR(door->transform().position().x, -6.8f, 0.01f);
  // Along z the order is exit point at 105, then the door, then the invisible wall, which is
  // compared with the door below.
  EXPECT_GT(door->transform().position().z, CUSTOMER_EXIT.z);
  EXPECT_NE(Named(*door, "LevelText")->GetComponent<engine::TextLabel>(), nullptr);
  GameObject* wall = Named(*level, "RunnerInvisibleWall");
  ASSERT_NE(wall, nullptr);
  // A trigger would let bodies pass through, so the wall has to be a solid collider.
  EXPECT_FALSE(wall->GetComponent<engine::BoxCollider>()->isTrigger());
  EXPECT_GT(wall->transform().position().z, door->transform().position().z);
  GameObject* arrival = Named(*level, "ArrivalArea");
  ASSERT_NE(arrival, nullptr);
  EXPECT_NEAR(arrival->transform().position().x, 9.0f, 0.5f);
  EXPECT_NE(Named(*level, "EntranceDoor"), nullptr);
  EXPECT_NE(Named(*level, "ExitDoor"), nullptr);
}

// The store with everything bought, as the world load leaves it for an old player: regions
// without their fences, shelves solid with their zones on.
class StoreNavigationTest : public StoreTest {
 protected:
  void SetUp() override {
    // The base set-up fills in level, which everything below searches.
    StoreTest::SetUp();
    for (GameObject* region : WithTag(*level, "Region")) {
      // Hiding the marker and disabling both colliders removes the closed region's barriers before
      // the mesh is built.
      Child(*region, "Marker")->SetActive(false);
      region->GetComponent<engine::BoxCollider>()->SetEnabled(false);
      region->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    }
    for (GameObject* shelf : WithTag(*level, "Shelf")) {
      // Reverses the locked state: the box stops being a trigger and the capsule, disabled in the
      // prefab, is switched on.
      shelf->GetComponent<engine::BoxCollider>()->SetIsTrigger(false);
      shelf->GetComponent<engine::CapsuleCollider>()->SetEnabled(true);
    }
    // Comes last so that the mesh is built from the bought store; built earlier, it would be taken
    // with regions closed and shelves locked.
    Named(*level, "Idle")->GetComponent<engine::NavigationSurface>()->BuildNavMesh();
  }
  // Finding a surface point within 0.5 is not enough, because the search may slide sideways to a
  // neighbouring spot. The horizontal offset must also be below 0.3, so a hit 0.4 to the side is
  // refused, while height is left out of the comparison.
  bool OnSurface(Vector3 p) {
    Vector3 hit;
    if (!world.GetService<engine::NavigationService>().SamplePosition(p, 0.5f, hit)) return false;
    return Vector3::Distance(Vector3{hit.x, 0, hit.z}, Vector3{p.x, 0, p.z}) < 0.3f;
  }
  // Walks an agent to `to` and says how long it took, or -1 when it never came within 0.5.
  float Walk(engine::NavigationAgent& agent, Vector3 to, float limit) {
    agent.SetDestination(to);
    // The time returned is the one before the frame just run, so arriving in the first frame gives
    // 0. Callers therefore test for at least 0, not more than 0.
    for (float t = 0; t < limit; t += 1.0f / 30.0f) {
      world.Frame(1.0f / 30.0f);
      Vector3 at = agent.transform().position();
      if (Vector3::Distance(Vector3{at.x, 0, at.z}, Vector3{to.x, 0, to.z}) < 0.5f) return t;
    }
    // Negative, so it cannot be confused with an arrival time.
    return -1;
  }
};

TEST_F(StoreNavigationTest, EveryPointTheGameSendsPeopleToIsOnTheSurface) {
  std::vector<Vector3> points = {PLAYER_SPAWN, STORAGE_POINT, CUSTOMER_EXIT, CASHIER_POINT + Vector3{0, 0, 1}};
  // Ten places one unit apart, from z 74 down to 65.
  for (int p = 0; p < 10; ++p) points.push_back(CUSTOMER_SPAWN - Vector3{0, 0, static_cast<float>(p)});  // entrance line
  // Eight places one unit apart, from z 93.7 down to 86.7.
  for (int q = 0; q < 8; ++q) points.push_back(CASHIER_POINT - Vector3{0, 0, static_cast<float>(q)});    // desk queue
  for (Vector3 p : points) EXPECT_TRUE(OnSurface(p)) << p.x << ", " << p.z;
  for (GameObject* shelf : WithTag(*level, "Shelf")) {
    Vector3 zone = Child(*shelf, "PlaceZone")->transform().position();
    EXPECT_TRUE(OnSurface(zone)) << shelf->name();
  }
}

TEST_F(StoreNavigationTest, EveryShelfCanBeReachedFromTheEntrance) {
  GameObject* walker = world.CreateObject("Walker");
  auto* agent = walker->AddComponent<engine::NavigationAgent>();
  agent->SetRadius(0.35f);
  agent->SetSpeed(6.0f);
  for (GameObject* shelf : WithTag(*level, "Shelf")) {
    // Each walk starts again from the entrance, so the result for one shelf does not depend on
    // where the previous walk ended.
    agent->Warp(CUSTOMER_SPAWN);
    Vector3 zone = Child(*shelf, "PlaceZone")->transform().position();
    // At speed 6 the 20 second limit allows a path of at most about 120 units.
    EXPECT_GE(Walk(*agent, zone, 20), 0) << shelf->name();
  }
}

TEST_F(StoreNavigationTest, ACustomerWalksFromTheEntranceToAShelfTheQueueAndOut) {
  GameObject* walker = world.CreateObject("Walker");
  // Starts at z 68, the seventh place of the entrance line, and is placed before the agent
  // component is added.
  walker->transform().SetPosition(CUSTOMER_SPAWN - Vector3{0, 0, 6});
  auto* agent = walker->AddComponent<engine::NavigationAgent>();
  agent->SetRadius(0.35f);
  agent->SetSpeed(3.0f);
  Vector3 dairy = Child(*Named(*level, "Shelf_Dairy_2"), "PlaceZone")->transform().position();
  EXPECT_GE(Walk(*agent, dairy, 30), 0);
  // The legs are chained without a warp, so each starts where the last one stopped. This target, z
  // 90.7, is the fourth place in the desk queue.
  EXPECT_GE(Walk(*agent, CASHIER_POINT - Vector3{0, 0, 3}, 30), 0);
  EXPECT_GE(Walk(*agent, CUSTOMER_EXIT, 30), 0);
}

}  // namespace
}  // namespace assets_test
