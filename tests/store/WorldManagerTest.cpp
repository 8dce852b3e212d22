/*
 * Checks how the world manager finds the placed storages, shelves and desk, opens them from saved
 * records and writes them back. Each test builds a small store first, because LoadWorld works on
 * the objects already in the world. Saved records must likewise be in place before loading. What
 * is open, how much it holds and which zones are active is then read from the objects themselves.
 */
#include <gtest/gtest.h>

#include "tests/store/StoreWorld.h"

namespace game::test {
namespace {

// The store of these tests: storages of Food (0), Meat (1) and Fruit (2); shelves of Food (0,
// open from the start, and 1) and Meat (2); one cash desk.
struct SmallStore {
  // Members are initialised in the order they are declared, so the objects are created in that
  // order too. The struct only points to them; the world must outlive it.
  explicit SmallStore(StoreWorld& w)
      : food(w.MakeStorage(ProductType::Food, 0, {-9, 0, 0})),
        meat(w.MakeStorage(ProductType::Meat, 1, {-9, 0, 3})),
        fruit(w.MakeStorage(ProductType::Fruit, 2, {-9, 0, 6})),
        foodShelf(w.MakeShelf(ProductType::Food, 0, {0, 0, 0}, 40, true)),
        secondFoodShelf(w.MakeShelf(ProductType::Food, 1, {0, 0, 4})),
        meatShelf(w.MakeShelf(ProductType::Meat, 2, {0, 0, 8})),
        desk(w.MakeCashDesk({-3, 0, 12})) {}
  StorageController *food, *meat, *fruit;
  ShelfController *foodShelf, *secondFoodShelf, *meatShelf;
  CashierController* desk;
};

bool SignShown(const StorageController& s) {
  // Reads the sign's parent, since that is the object switched on and off.
  return s.storageSign->transform().parent()->gameObject().activeSelf();
}

TEST(WorldManagerTest, AFreshInstallOpensTheFoodStorageAndTheShelvesThatOpenOnStart) {
  StoreWorld w;
  SmallStore s(w);
  w.worldManager->LoadWorld();

  EXPECT_EQ(w.worldManager->storages.size(), 3u);
  EXPECT_EQ(w.worldManager->shelves.size(), 3u);
  // Storages are looked up singly by type, whereas shelves are kept as a list per type, with two
  // for food.
  EXPECT_EQ(w.worldManager->storageByType.at(ProductType::Meat).Get(), s.meat);
  EXPECT_EQ(w.worldManager->shelvesByType.at(ProductType::Food).size(), 2u);
  EXPECT_EQ(w.worldManager->cashierController.Get(), s.desk);
  EXPECT_TRUE(w.worldManager->regions.empty());
  EXPECT_TRUE(w.worldManager->interactionZones.empty());

  EXPECT_TRUE(s.food->isActivated);
  EXPECT_EQ(s.food->Count(), 0);
  EXPECT_TRUE(SignShown(*s.food));
  // An open storage without stock also has its zone off, so the zone alone does not tell open from
  // closed.
  EXPECT_FALSE(s.food->interactZone->activeSelf());
  for (StorageController* closed : {s.meat, s.fruit}) {
    EXPECT_FALSE(closed->isActivated);
    EXPECT_FALSE(SignShown(*closed));
    EXPECT_FALSE(closed->interactZone->activeSelf());
  }
  EXPECT_TRUE(s.foodShelf->isActivated);
  EXPECT_EQ(s.foodShelf->Count(), 0);
  EXPECT_TRUE(s.foodShelf->popDesign->activeSelf());
  EXPECT_TRUE(s.foodShelf->placeZone->activeSelf());
  for (ShelfController* closed : {s.secondFoodShelf, s.meatShelf}) {
    EXPECT_FALSE(closed->isActivated);
    EXPECT_FALSE(closed->popDesign->activeSelf());
    // A closed shelf cannot be stocked, as its capsule and place zone are off, but its buy zone
    // stays active so that it can be bought.
    EXPECT_FALSE(closed->GetComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(closed->buyZone->activeSelf());
    EXPECT_FALSE(closed->placeZone->activeSelf());
  }
  EXPECT_EQ(w.worldManager->SoleActivatedStorage(), s.food);
  EXPECT_EQ(w.worldManager->ActivatedShelfCount(), 1);
}

TEST(WorldManagerTest, RecordsOpenOnlyTheirOwnIdAndTypeOnce) {
  StoreWorld w;
  SmallStore s(w);
  // Each record is id, type and count, and both id and type must match. Because Meat and Fruit do
  // open, the fallback to the food storage does not apply and Food stays closed.
  w.prefs().SaveStorages({{1, ProductType::Food, 5}, {2, ProductType::Fruit, 4}, {2, ProductType::Fruit, 9},
                          {1, ProductType::Meat, 0}});
  w.prefs().SaveShelves({{2, ProductType::Meat, 3}, {0, ProductType::Meat, 2}});
  w.worldManager->LoadWorld();

  EXPECT_FALSE(s.food->isActivated);  // the record of id 1 as Food matches nothing
  EXPECT_TRUE(s.meat->isActivated);   // saved empty: open and empty
  EXPECT_EQ(s.meat->Count(), 0);
  EXPECT_TRUE(s.fruit->isActivated);  // the first of the two equal records fills it
  EXPECT_EQ(s.fruit->Count(), 4);
  EXPECT_TRUE(s.meatShelf->isActivated);
  EXPECT_EQ(s.meatShelf->Count(), 3);
  EXPECT_TRUE(s.foodShelf->isActivated);  // open on start; the Meat record of id 0 is not its own
  EXPECT_EQ(s.foodShelf->Count(), 0);
  EXPECT_FALSE(s.secondFoodShelf->isActivated);
}

TEST(WorldManagerTest, TheStockSurvivesARestart) {
  // Held outside both worlds, so the saved data outlives the first; the inner scope ends that
  // world before the second one starts.
  auto saved = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  {
    StoreWorld w(saved);
    SmallStore s(w);
    w.worldManager->LoadWorld();
    s.food->FillWith(8);
    s.secondFoodShelf->ActivateShelf(true);
    s.secondFoodShelf->FillWith(5);
    w.worldManager->SaveStorages();
    w.worldManager->SaveShelves();
    // Only open places are written: Meat and Fruit leave no record, while the open but empty first
    // shelf is saved with 0.
    EXPECT_EQ(w.prefs().GetSavedStorages(), (std::vector<SaveStatus>{{0, ProductType::Food, 8}}));
    EXPECT_EQ(w.prefs().GetSavedShelves(),
              (std::vector<SaveStatus>{{0, ProductType::Food, 0}, {1, ProductType::Food, 5}}));
  }
  StoreWorld w(saved);
  SmallStore s(w);
  w.worldManager->LoadWorld();
  EXPECT_EQ(s.food->Count(), 8);
  // This shelf does not open on start, so only its record can have opened it.
  EXPECT_TRUE(s.secondFoodShelf->isActivated);
  EXPECT_EQ(s.secondFoodShelf->Count(), 5);
  EXPECT_FALSE(s.meatShelf->isActivated);
}

TEST(WorldManagerTest, ASaveWithNoStorageOpenFallsBackToTheFoodStorage) {
  StoreWorld w;
  SmallStore s(w);
  // LoadStorages is called here without LoadWorld, so the objects have to be collected first.
  w.worldManager->CacheWorldObjects();
  // Leaves a save that lists no storage, which must still give the player one to start from.
  w.worldManager->SaveStorages();  // nothing is open yet
  w.worldManager->LoadStorages();
  EXPECT_TRUE(s.food->isActivated);
  EXPECT_FALSE(s.meat->isActivated);
}

}  // namespace
}  // namespace game::test
