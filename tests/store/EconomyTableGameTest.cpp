/*
 * Starts whole sessions on an economy table and compares prices, zone costs, capacities, speeds
 * and customer pace with the table's numbers. One test gathers a map of named figures from two
 * games, with and without the default table, and expects the maps to be equal. The others launch a
 * game on a few chosen figures and look up what they need by type. In both, the table is handed to
 * the world after the session is made and before its first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/EconomyFile.h"
#include "app/GameSession.h"
#include "gameplay/EconomyTable.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/resources/Instantiate.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/TextLabel.h"
#include "store/InteractionZone.h"
#include "store/Product.h"
#include "store/RegionController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"
#include "ui/PopUpController.h"
#include "tests/support/RealGame.h"

// The real store on an economy table: each figure it gives lands where the game reads it, and
// what it leaves out keeps the game's own value.
namespace game::test {
namespace {

// Lookups by type over the store's lists. Shelves and zones are sorted by uid, so that first and
// second mean the same object as in the table's keys, whatever the order of the lists.
class EconomyGame : public RealGame {
 protected:
  // A new player's first start, on a table of these figures.
  void LaunchOn(const std::map<std::string, double>& figures) {
    // The table is attached to a world, so the session has to exist first; no frame runs until it
    // is in place.
    session = std::make_unique<app::GameSession>(7, AR_TEST_ASSETS, save);
    EconomyTable::Use(world(), EconomyTable::FromNumbers(figures));
    Run(0.1f);
    ASSERT_TRUE(session->Tap("StartButton").ok());
    Run(1.0f);
  }

  // nth counts from zero, so 1 is the table's second; null when the type has fewer shelves.
  ShelfController* Shelf(ProductType type, size_t nth) {
    std::vector<ShelfController*> found;
    for (const auto& s : worlds()->shelves)
      if (s && s->shelfType == type) found.push_back(s.Get());
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->uid < b->uid; });
    return nth < found.size() ? found[nth] : nullptr;
  }
  RegionController* Region(ProductType type) {
    for (const auto& r : worlds()->regions)
      if (r && r->regionType == type) return r.Get();
    return nullptr;
  }
  std::vector<InteractionZone*> Zones(InteractionType type) {
    std::vector<InteractionZone*> found;
    for (const auto& z : worlds()->interactionZones)
      if (z && z->type == type) found.push_back(z.Get());
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->uid < b->uid; });
    return found;
  }
  StorageController* Storage(ProductType type) { return worlds()->storageByType.at(type).Get(); }
};

// Every figure the table can set, read off a game a frame after its store is built.
std::map<std::string, double> FiguresOf(engine::World& world) {
  // Keys carry the uid, as in "zone 12 base", so two games' figures pair up by object and not by
  // list position.
  std::map<std::string, double> figures;
  WorldManager& store = *RootManager::Of(world).worldManager;
  for (const auto& s : store.shelves) figures["shelf " + std::to_string(s->uid)] = s->price;
  for (const auto& r : store.regions) figures["region " + std::to_string(r->uid)] = r->price;
  for (const auto& z : store.interactionZones) {
    const std::string zone = "zone " + std::to_string(z->uid);
    figures[zone + " base"] = z->reqBaseGold;
    figures[zone + " extra"] = z->reqExtraGoldPerLevel;
    figures[zone + " max"] = z->maxUpgrade;
  }
  for (const auto& s : store.storages) figures["storage " + std::to_string(s->uid)] = s->Count();
  GameplayManager& g = *RootManager::Of(world).gameplayManager;
  const UpgradeEffects& e = g.upgradeEffects;
  for (auto [name, value] : {std::pair<const char*, double>{"player stack", e.playerBaseStackCapacity},
                             {"player stack step", e.extraPlayerStackByLevel},
                             {"worker stack", e.workerBaseStackCapacity},
                             {"worker stack step", e.extraWorkerStackByLevel},
                             {"charge", e.baseChargeDuration},
                             {"charge step", e.extraChargeDurationByLevel},
                             {"worker speed", e.baseWorkerSpeed},
                             {"worker speed step", e.extraWorkerSpeedByLevel}})
    figures[name] = value;
  // A sale price is read off an instance made from the template and destroyed without a frame in
  // between. The casts need the product types to be numbered from 0 without gaps.
  for (int t = 0; t < PRODUCT_TYPE_COUNT; ++t) {
    GameObject* made = engine::Instantiate(world, *g.GetTemplateByType(static_cast<ProductType>(t)));
    figures[std::string("sale ") + ProductTypeName(static_cast<ProductType>(t))] = made->GetComponent<Product>()->price;
    world.Destroy(made);
  }
  return figures;
}

// The sessions compared in the app's tests show what a minute of play shows; these are the
// figures a minute may not reach (the steps of later levels, the last regions).
TEST(EconomyDefaultTable, GivesEveryFigureTheGameHasBuiltIn) {
  // Both games get the same arguments and a fresh in-memory save, so the table is the one
  // difference between them. Without a table, Use is not called at all.
  auto figuresOf = [](std::optional<EconomyTable> table) {
    app::GameSession game(7, AR_TEST_ASSETS, std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory()));
    if (table) EconomyTable::Use(game.world(), *table);
    for (int i = 0; i < 6; ++i) game.Frame(kFrame);
    return FiguresOf(game.world());
  };
  const EconomyTable table = app::LoadEconomyTable(std::string(AR_TEST_ASSETS) + "/Economy/Default.json");
  const auto builtIn = figuresOf(std::nullopt);
  // Two empty maps would compare equal, so the count makes sure that figures were really gathered.
  // The comparison below covers keys as well as values: a zone present in one game alone fails it.
  EXPECT_GT(builtIn.size(), 50u);
  EXPECT_EQ(figuresOf(table), builtIn);
}

TEST_F(EconomyGame, EveryFigureOfTheTableReachesTheStore) {
  // The prices asked for shelves, regions and zones all differ, so a figure that lands on the
  // wrong object shows.
  LaunchOn({{"products.Food.price", 2},
            {"shelves.Food.second", 41},
            {"shelves.Meat.first", 61},
            {"shelves.Meat.second", 151},
            {"regions.Meat.price", 121},
            {"cashier.reqBaseGold", 301},
            {"workers.first.reqBaseGold", 401},
            {"workers.second.reqBaseGold", 901},
            {"upgrades.UpgradePlayerStack.reqBaseGold", 101},
            {"upgrades.UpgradePlayerStack.reqExtraGoldPerLevel", 76},
            {"upgrades.UpgradePlayerStack.maxUpgrade", 7},
            {"upgrades.UpgradePlayerStack.playerBaseStackCapacity", 4},
            {"upgrades.UpgradePlayerStack.extraPlayerStackByLevel", 2},
            {"upgrades.UpgradeWorkerStack.workerBaseStackCapacity", 2},
            {"upgrades.UpgradeWorkerStack.extraWorkerStackByLevel", 0},
            {"upgrades.UpgradeChargeSpeed.baseChargeDuration", 0.5},
            {"upgrades.UpgradeChargeSpeed.extraChargeDurationByLevel", 0.25},
            {"upgrades.UpgradeWorkerSpeed.baseWorkerSpeed", 2},
            {"upgrades.UpgradeWorkerSpeed.extraWorkerSpeedByLevel", 0.5},
            {"startingCrateStock", 5}});
  StorageController* food = Storage(ProductType::Food);
  // Checked before the loop, which would pass without looking at anything if the crate were empty.
  ASSERT_EQ(food->Count(), 5);
  for (const auto& product : food->products) EXPECT_EQ(product->price, 2);

  EXPECT_EQ(Shelf(ProductType::Food, 1)->price, 41);
  EXPECT_EQ(Shelf(ProductType::Food, 1)->priceText->text(), "41");
  EXPECT_EQ(Shelf(ProductType::Meat, 0)->price, 61);
  EXPECT_EQ(Shelf(ProductType::Meat, 1)->price, 151);
  EXPECT_EQ(Region(ProductType::Meat)->price, 121);
  EXPECT_EQ(Region(ProductType::Meat)->priceText->text(), "121");
  EXPECT_EQ(Zones(InteractionType::PurchaseCashier).at(0)->price(), 301);
  EXPECT_EQ(Zones(InteractionType::PurchaseWorker).at(0)->price(), 401);
  EXPECT_EQ(Zones(InteractionType::PurchaseWorker).at(1)->price(), 901);
  InteractionZone* capacity = Zones(InteractionType::UpgradePlayerStack).at(0);
  EXPECT_EQ(capacity->price(), 101);
  EXPECT_EQ(capacity->reqGoldText->text(), "101");
  EXPECT_EQ(capacity->maxUpgrade, 7);
  capacity->level = 3;
  // The step is added once for each level past the first: at level 3 that is 101 + 152 = 253.
  EXPECT_EQ(capacity->price(), 101 + 2 * 76);

  GameplayManager& g = *gameplay();
  EXPECT_EQ(g.playerStackCapacity(), 4);
  // Level 3 is two steps up: 4 + 2 * 2 = 8. The worker's step is 0, so level 5 keeps the base of
  // 2.
  EXPECT_EQ(g.PlayerStackCapacityAt(3), 8);
  EXPECT_EQ(g.WorkerStackCapacityAt(5), 2);
  EXPECT_FLOAT_EQ(g.chargeDuration(), 0.5f);
  EXPECT_FLOAT_EQ(g.ChargeDurationAt(2), 0.25f);
  EXPECT_FLOAT_EQ(g.ChargeDurationAt(3), 0.1f);  // never quicker than the game allows
  EXPECT_FLOAT_EQ(g.WorkerSpeedAt(3), 3.0f);

  // What the table leaves out is the level's and the code's own.
  EXPECT_EQ(Shelf(ProductType::Drink, 1)->price, 850);
  EXPECT_EQ(Region(ProductType::Drink)->price, 1000);
  InteractionZone* workerSpeed = Zones(InteractionType::UpgradeWorkerSpeed).at(0);
  EXPECT_EQ(workerSpeed->price(), 100);
  EXPECT_EQ(workerSpeed->maxUpgrade, 5);

  // The pop-up offers what the next level gives on this table.
  PlayerPreferences::Of(world()).UpdateCoins(500);
  // Back to level 1, where the 500 coins cover the price of 101 and the offer is for level 2: 4 +
  // 2 = 6 items.
  capacity->level = 1;
  capacity->Interact();
  Run(0.1f);
  GUIManager* ui = gui();
  ASSERT_TRUE(ui->activePopUp);
  auto* popUp = ui->activePopUp->GetComponentInChildren<PopUpController>();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->infoText->text(), "New <color=#2CCF8D>capacity:</color> 6 items");
}

TEST_F(EconomyGame, CustomersComeAtTheTablesPaceUpToItsCap) {
  LaunchOn({{"customers.basePause", 2}, {"customers.minPause", 2}, {"customers.maxCustomers", 3}});
  size_t most = 0;
  double third = -1;
  // Samples once a second; third keeps the time of the first sample with three customers and stays
  // -1 if there is none, which the check after the loop catches.
  for (int second = 0; second < 40; ++second) {
    Run(1.0f);
    most = std::max(most, gameplay()->customers.size());
    if (third < 0 && gameplay()->customers.size() == 3) third = Now();
  }
  EXPECT_EQ(most, 3u);
  // At a customer every 1 to 2 s instead of every 4.5 to 9 s.
  EXPECT_GT(third, 0);
  // At the slower pace two gaps of at least 4.5 s alone would take 9 s, so a third customer before
  // that shows the table's pace is in use.
  EXPECT_LT(third, 9.0);
}

}  // namespace
}  // namespace game::test
