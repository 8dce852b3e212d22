#pragma once

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/GameTypes.h"

namespace engine {
class World;
}

namespace game {

// The numbers a designer tunes, from a table given in place of the built-in ones. Each figure is
// absent unless the table named it; an absent one keeps the value of the scene or the code.
// Its keys (dotted paths of the file, the names the game uses) and their ranges are listed in
// the README's "Economy table" section; the ranges keep every price whole and never negative,
// every interval above zero and every level within what the game can count.
struct EconomyTable {
  using PerType = std::array<std::optional<int>, PRODUCT_TYPE_COUNT>;  // by ProductType
  // The four upgrades in the order of InteractionType, from UpgradePlayerStack on.
  static constexpr int UPGRADE_COUNT = 4;
  // A storage holds no more (StorageController::MAX_CAPACITY).
  static constexpr int MAX_STARTING_STOCK = 30;

  struct ZonePrice {
    std::optional<int> reqBaseGold, reqExtraGoldPerLevel, maxUpgrade;
  };
  // What an upgrade gives at level 1 and what each further level adds (a charge duration
  // subtracts it).
  struct UpgradeEffect {
    std::optional<double> base, extraByLevel;
  };
  struct Customers {
    std::optional<int> basePause, minPause, shelvesPerPauseStep, maxCustomers, maxQueueing, maxWaiting;
  };

  PerType productPrice;
  PerType firstShelfPrice, secondShelfPrice;  // the shelves of a type in the order of their uid
  PerType regionPrice;
  std::optional<int> cashierPrice;
  std::array<std::optional<int>, 2> workerPrice;  // the first and second hiring zone by uid
  std::array<ZonePrice, UPGRADE_COUNT> upgradePrice;
  std::array<UpgradeEffect, UPGRADE_COUNT> upgradeEffect;
  Customers customers;
  std::optional<int> startingCrateStock;

  // The index of an upgrade type in the arrays above, or -1 for the hiring zones.
  static int UpgradeIndex(InteractionType type);

  // A table from numbers by key; a key the table does not know, a fraction where a whole number
  // belongs or a number out of its range throws EconomyError naming the key.
  static EconomyTable FromNumbers(const std::map<std::string, double>& numbers);
  // The figures the table gives, by key: what FromNumbers reads back to the same table.
  std::map<std::string, double> ToNumbers() const;

  // The table the game in `world` runs on; to be given before the world's first frame. A world
  // without one plays on its built-in numbers.
  static void Use(engine::World& world, const EconomyTable& table);
  static const EconomyTable* In(engine::World& world);
};

class EconomyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game
