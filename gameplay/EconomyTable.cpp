/*
 * Converts an economy table to and from a flat map of named numbers. KeysOf is the single list of
 * names, ranges and destinations; FromNumbers checks and stores through it, and ToNumbers reads
 * back through it, so a figure added there works in both directions. Figures are optional, and one
 * that is not named stays empty. Use and In store and find a table in a service of the world.
 */
#include "gameplay/EconomyTable.h"

#include <charconv>
#include <cmath>
#include <variant>
#include <vector>

#include "platform/core/World.h"

namespace game {

namespace {

constexpr int MAX_PRICE = 1000000;
constexpr int MAX_SALE_PRICE = 10000;
// The game holds upgrade levels at 100 at most (GameplayManager).
constexpr int MAX_LEVELS = 100;
// The entrance line has ten places; a customer joins while no more than this many queue.
constexpr int MAX_QUEUEING = 9;

// The order has to match UpgradeIndex and the `effect` indices in KeysOf, since the same index
// picks the name, the price and the effect.
constexpr const char* UPGRADE_NAMES[EconomyTable::UPGRADE_COUNT] = {"UpgradePlayerStack", "UpgradeWorkerStack",
                                                                     "UpgradeChargeSpeed", "UpgradeWorkerSpeed"};

// One key of the table: where its figure goes, and what it may be.
struct Key {
  std::string name;
  // Points at a field of the table and owns nothing; which alternative is held tells the field's
  // type.
  std::variant<std::optional<int>*, std::optional<double>*> figure;
  double min, max;
  // Kept apart from the field's type because stack capacities are stored as doubles yet have to be
  // whole.
  bool whole;
};

// The keys of `t`, pointing into it.
std::vector<Key> KeysOf(EconomyTable& t) {
  // The keys point into `t`, so they must not be used after it is gone.
  std::vector<Key> keys;
  auto whole = [&keys](std::string name, std::optional<int>& figure, int min, int max) {
    keys.push_back({std::move(name), &figure, static_cast<double>(min), static_cast<double>(max), true});
  };
  auto number = [&keys](std::string name, std::optional<double>& figure, double min, double max, bool whole = false) {
    keys.push_back({std::move(name), &figure, min, max, whole});
  };

  for (int i = 0; i < PRODUCT_TYPE_COUNT; ++i) {
    const std::string type = ProductTypeName(static_cast<ProductType>(i));
    const auto at = static_cast<size_t>(i);
    whole("products." + type + ".price", t.productPrice[at], 1, MAX_SALE_PRICE);
    whole("shelves." + type + ".first", t.firstShelfPrice[at], 0, MAX_PRICE);
    whole("shelves." + type + ".second", t.secondShelfPrice[at], 0, MAX_PRICE);
    whole("regions." + type + ".price", t.regionPrice[at], 0, MAX_PRICE);
  }
  whole("cashier.reqBaseGold", t.cashierPrice, 0, MAX_PRICE);
  whole("workers.first.reqBaseGold", t.workerPrice[0], 0, MAX_PRICE);
  whole("workers.second.reqBaseGold", t.workerPrice[1], 0, MAX_PRICE);

  for (size_t u = 0; u < EconomyTable::UPGRADE_COUNT; ++u) {
    const std::string upgrade = std::string("upgrades.") + UPGRADE_NAMES[u] + ".";
    whole(upgrade + "reqBaseGold", t.upgradePrice[u].reqBaseGold, 0, MAX_PRICE);
    whole(upgrade + "reqExtraGoldPerLevel", t.upgradePrice[u].reqExtraGoldPerLevel, 0, MAX_PRICE);
    whole(upgrade + "maxUpgrade", t.upgradePrice[u].maxUpgrade, 1, MAX_LEVELS);
  }
  // The effects under the names of the game's constants: whole items for the two capacities.
  auto& effect = t.upgradeEffect;
  number("upgrades.UpgradePlayerStack.playerBaseStackCapacity", effect[0].base, 1, 20, true);
  number("upgrades.UpgradePlayerStack.extraPlayerStackByLevel", effect[0].extraByLevel, 0, 5, true);
  number("upgrades.UpgradeWorkerStack.workerBaseStackCapacity", effect[1].base, 1, 20, true);
  number("upgrades.UpgradeWorkerStack.extraWorkerStackByLevel", effect[1].extraByLevel, 0, 5, true);
  number("upgrades.UpgradeChargeSpeed.baseChargeDuration", effect[2].base, 0.1, 5);
  number("upgrades.UpgradeChargeSpeed.extraChargeDurationByLevel", effect[2].extraByLevel, 0, 1);
  number("upgrades.UpgradeWorkerSpeed.baseWorkerSpeed", effect[3].base, 0.5, 6);
  number("upgrades.UpgradeWorkerSpeed.extraWorkerSpeedByLevel", effect[3].extraByLevel, 0, 1);

  // A pause is halved now and then: at 2 s and more it never reaches zero.
  whole("customers.basePause", t.customers.basePause, 2, 600);
  whole("customers.minPause", t.customers.minPause, 2, 600);
  whole("customers.shelvesPerPauseStep", t.customers.shelvesPerPauseStep, 1, 100);
  whole("customers.maxCustomers", t.customers.maxCustomers, 1, 100);
  whole("customers.maxQueueing", t.customers.maxQueueing, 0, MAX_QUEUEING);
  // The line at the desk grows back from it one step a customer: this long it stays in the store.
  whole("customers.maxWaiting", t.customers.maxWaiting, 0, 12);
  whole("startingCrateStock", t.startingCrateStock, 0, EconomyTable::MAX_STARTING_STOCK);
  return keys;
}

// As a person writes it: 1000000, 0.05.
std::string Shown(double value) {
  // Whole values below 1e15 fit a long long exactly. Infinity fails the size test and NaN the
  // comparison, so both go to to_chars.
  if (std::trunc(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// A key as a message line quotes it: printable and short.
std::string ShownKey(const std::string& key) {
  // Longer keys are cut to 57 bytes plus three dots, 60 in all.
  std::string shown = key.size() <= 60 ? key : key.substr(0, 57) + "...";
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return shown;
}

// Holds the world's table by value, so the one passed to Use need not live on.
class EconomyService {
 public:
  explicit EconomyService(engine::World& /*world*/) {}
  EconomyTable table;
};

}  // namespace

// Returns -1 for the purchases that are not upgrades, so check the result before indexing with it.
// The switch has no default, which lets a compiler warn when a new type is not handled.
int EconomyTable::UpgradeIndex(InteractionType type) {
  switch (type) {
    case InteractionType::UpgradePlayerStack: return 0;
    case InteractionType::UpgradeWorkerStack: return 1;
    case InteractionType::UpgradeChargeSpeed: return 2;
    case InteractionType::UpgradeWorkerSpeed: return 3;
    case InteractionType::PurchaseCashier:
    case InteractionType::PurchaseWorker:
      return -1;
  }
  return -1;
}

// Stops at the first bad entry in name order by throwing, so a caller never receives a half-filled
// table.
EconomyTable EconomyTable::FromNumbers(const std::map<std::string, double>& numbers) {
  EconomyTable table;
  std::vector<Key> keys = KeysOf(table);
  for (const auto& [name, value] : numbers) {
    const Key* key = nullptr;
    for (const Key& k : keys)
      if (k.name == name) key = &k;
    if (!key) throw EconomyError(ShownKey(name) + ": not a key of the economy table");
    // NaN is unequal to its own floor and is refused here for whole figures.
    if (key->whole && value != std::floor(value))
      throw EconomyError(name + ": " + Shown(value) + " is not a whole number");
    // Written as a negated test so that NaN, which fails both comparisons, is refused for the
    // other figures. A customers.maxWaiting of 13 reads "customers.maxWaiting: 13 is out of range
    // (0 to 12)".
    if (!(value >= key->min && value <= key->max))
      throw EconomyError(name + ": " + Shown(value) + " is out of range (" + Shown(key->min) + " to " + Shown(key->max) +
                         ")");
    // The checks above make the int conversion exact: the value is whole and within limits that
    // were ints themselves.
    if (auto* whole = std::get_if<std::optional<int>*>(&key->figure))
      **whole = static_cast<int>(value);
    else
      *std::get<std::optional<double>*>(key->figure) = value;
  }
  return table;
}

std::map<std::string, double> EconomyTable::ToNumbers() const {
  // KeysOf needs a table it may point into for writing, so a const method works on a copy, which
  // outlives the loop.
  EconomyTable copy = *this;
  std::map<std::string, double> numbers;
  for (const Key& key : KeysOf(copy)) {
    if (auto* whole = std::get_if<std::optional<int>*>(&key.figure)) {
      // Two stars reach the optional and the third its value. Empty figures are left out, so
      // feeding the map to FromNumbers leaves them empty again.
      if (**whole) numbers[key.name] = ***whole;
    } else if (const auto& figure = *std::get<std::optional<double>*>(key.figure)) {
      numbers[key.name] = *figure;
    }
  }
  return numbers;
}

void EconomyTable::Use(engine::World& world, const EconomyTable& table) { world.GetService<EconomyService>().table = table; }

// Null when the world has no such service. Otherwise the pointer leads to the service's own table,
// not to a copy.
const EconomyTable* EconomyTable::In(engine::World& world) {
  const auto* service = world.FindService<EconomyService>();
  return service ? &service->table : nullptr;
}

}  // namespace game
