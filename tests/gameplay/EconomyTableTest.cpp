/*
 * Checks both conversions of the economy table: FromNumbers sorts a map of dotted keys into typed
 * slots, and ToNumbers turns the filled slots back into such a map. One test reads the slots
 * directly, one sends figures through both conversions, and one offers a bad figure at a time and
 * compares the whole error text. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/EconomyTable.h"

using game::EconomyError;
using game::EconomyTable;
using Numbers = std::map<std::string, double>;

TEST(EconomyTable, GivenFiguresLandInTheirSlotsAndTheRestStayAbsent) {
  const EconomyTable t = EconomyTable::FromNumbers({{"products.Drink.price", 20},
                                                    {"shelves.Meat.second", 0},
                                                    {"workers.second.reqBaseGold", 950},
                                                    {"upgrades.UpgradeChargeSpeed.maxUpgrade", 9},
                                                    {"upgrades.UpgradeChargeSpeed.extraChargeDurationByLevel", 0.04},
                                                    {"customers.minPause", 2},
                                                    {"startingCrateStock", 30}});
  EXPECT_EQ(t.productPrice[static_cast<size_t>(game::ProductType::Drink)], 20);
  EXPECT_FALSE(t.productPrice[static_cast<size_t>(game::ProductType::Food)]);
  // A given 0 is a figure, not a gap: the second Meat shelf holds 0 while the first, which has no
  // key in the map, stays absent.
  EXPECT_EQ(t.secondShelfPrice[static_cast<size_t>(game::ProductType::Meat)], 0);
  EXPECT_FALSE(t.firstShelfPrice[static_cast<size_t>(game::ProductType::Meat)]);
  EXPECT_FALSE(t.workerPrice[0]);
  // The word in the key picks a slot counted from zero, so "second" fills index 1 and leaves index
  // 0 empty.
  EXPECT_EQ(t.workerPrice[1], 950);
  // Upgrade rows are found through UpgradeIndex, not by casting the enum as for products; the same
  // index serves upgradePrice and upgradeEffect.
  const int charge = EconomyTable::UpgradeIndex(game::InteractionType::UpgradeChargeSpeed);
  EXPECT_EQ(t.upgradePrice[static_cast<size_t>(charge)].maxUpgrade, 9);
  EXPECT_EQ(t.upgradeEffect[static_cast<size_t>(charge)].extraByLevel, 0.04);
  EXPECT_FALSE(t.upgradeEffect[static_cast<size_t>(charge)].base);
  EXPECT_EQ(t.customers.minPause, 2);
  EXPECT_FALSE(t.customers.basePause);
  EXPECT_EQ(t.startingCrateStock, 30);
}

// A session record keeps a table as its figures by key: they must read back to the same table.
TEST(EconomyTable, ItsFiguresReadBackToTheSameTable) {
  // The two zeros must come back as entries. A ToNumbers that skipped zero would lose them and the
  // maps would differ.
  const Numbers given = {{"products.Food.price", 7},
                         {"regions.Snack.price", 0},
                         {"cashier.reqBaseGold", 1000000},
                         {"upgrades.UpgradeWorkerSpeed.baseWorkerSpeed", 1.7},
                         {"upgrades.UpgradePlayerStack.playerBaseStackCapacity", 4},
                         {"customers.maxQueueing", 0}};
  // The maps are compared exactly, so 1.7 has to return as the same double; a slot of type float
  // would fail here.
  const Numbers back = EconomyTable::FromNumbers(given).ToNumbers();
  EXPECT_EQ(back, given);
  EXPECT_EQ(EconomyTable::FromNumbers(back).ToNumbers(), given);
  EXPECT_TRUE(EconomyTable{}.ToNumbers().empty());
}

TEST(EconomyTable, AFigureItCannotUseIsRefusedNamingTheKey) {
  struct Case {
    const char* key;
    double value;
    const char* says;
  };
  // Limits belong to the range: 31 crates are refused, while the first test loads 30. 6.5 lies
  // within 1 to 10000 and fails only for not being whole. Large values are printed in full, 1e12
  // as 1000000000000.
  const Case cases[] = {
      {"products.Bread.price", 5, "products.Bread.price: not a key of the economy table"},
      {"customers", 5, "customers: not a key of the economy table"},
      {"products.Food.price", 6.5, "products.Food.price: 6.5 is not a whole number"},
      {"upgrades.UpgradePlayerStack.playerBaseStackCapacity", 3.5,
       "upgrades.UpgradePlayerStack.playerBaseStackCapacity: 3.5 is not a whole number"},
      {"products.Food.price", 0, "products.Food.price: 0 is out of range (1 to 10000)"},
      {"shelves.Meat.first", -60, "shelves.Meat.first: -60 is out of range (0 to 1000000)"},
      {"regions.Drink.price", 1e12, "regions.Drink.price: 1000000000000 is out of range (0 to 1000000)"},
      {"upgrades.UpgradeWorkerStack.maxUpgrade", 0, "upgrades.UpgradeWorkerStack.maxUpgrade: 0 is out of range (1 to 100)"},
      {"upgrades.UpgradeWorkerStack.maxUpgrade", 101, "upgrades.UpgradeWorkerStack.maxUpgrade: 101 is out of range (1 to 100)"},
      {"upgrades.UpgradeChargeSpeed.baseChargeDuration", 0, "upgrades.UpgradeChargeSpeed.baseChargeDuration: 0 is out of range (0.1 to 5)"},
      {"customers.basePause", 1, "customers.basePause: 1 is out of range (2 to 600)"},
      {"customers.minPause", 0, "customers.minPause: 0 is out of range (2 to 600)"},
      {"customers.maxCustomers", 0, "customers.maxCustomers: 0 is out of range (1 to 100)"},
      {"customers.maxQueueing", 10, "customers.maxQueueing: 10 is out of range (0 to 9)"},
      {"startingCrateStock", 31, "startingCrateStock: 31 is out of range (0 to 30)"},
  };
  for (const Case& c : cases) {
    try {
      // A valid Meat price goes along, so the error must pick out the bad key. No case may use
      // products.Meat.price itself, since a map keeps one entry per key.
      EconomyTable::FromNumbers({{"products.Meat.price", 8}, {c.key, c.value}});
      // Reached only when the figure was accepted; the loop then goes on to the remaining cases.
      ADD_FAILURE() << c.key << " = " << c.value;
    } catch (const EconomyError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
  }
}
