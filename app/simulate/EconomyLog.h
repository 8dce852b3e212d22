#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/simulate/StoreView.h"

namespace app::simulate {

// The product types in the order their parts of the store open.
inline constexpr std::array<const char*, 6> PRODUCT_TYPES = {"Food", "Meat", "Fruit", "Dairy", "Snack", "Drink"};

// One game minute of a simulation: the figures at its end.
struct MinuteRow {
  int minute = 0;
  int coins = 0;
  int coinsEarned = 0;  // in this minute: the balance's change plus what was spent
  int customersServed = 0;
  int customersLost = 0;
  std::array<int, PRODUCT_TYPES.size()> stock{};  // in crates and on shelves
  int shelvesOpen = 0;
  int regionsOpen = 0;
  int playerStackLevel = 1, workerStackLevel = 1, playerChargeSpeedLevel = 1, workerMoveSpeedLevel = 1;
  bool cashier = false;
  int workers = 0;
  int level = 1;
};

// Something bought, when (game seconds) and for how much.
struct Purchase {
  double time = 0;
  std::string what;  // "Region Meat", "Shelf Food", "PurchaseWorker", "UpgradePlayerStack 3"
  int price = 0;
};

// Follows what is bought from one snapshot to the next: a region or shelf opened, a hire
// made, an upgrade level gained, each at the price it had the snapshot before.
class PurchaseTracker {
 public:
  void Observe(const StoreView& now);
  const std::vector<Purchase>& purchases() const { return purchases_; }
  // Coins spent since the last call.
  int TakeSpent();

 private:
  bool seen_ = false;
  StoreView last_;
  std::vector<Purchase> purchases_;
  int spent_ = 0;
};

// The rows of a simulation, as the CSV file and the plots read them.
struct EconomyLog {
  std::vector<MinuteRow> rows;
  std::vector<Purchase> purchases;

  // One header line, then one line per row; the same rows always give the same bytes.
  void WriteCsv(std::ostream& out) const;
  // The purchases, one line each: minute (fraction), what, price.
  void WritePurchasesCsv(std::ostream& out) const;
};

MinuteRow RowOf(int minute, const StoreView& state, int coinsEarned);

}  // namespace app::simulate
