/*
 * Turns a series of store snapshots into a purchase list, minute rows and CSV text.
 * PurchaseTracker compares each snapshot with the one before it, so snapshots must be passed to
 * Observe in time order. Each purchase it finds goes into a lasting list and into a running sum
 * that TakeSpent empties. RowOf copies one snapshot's figures into a row, and EconomyLog prints
 * its rows and purchases as two separate tables.
 */
#include "app/simulate/EconomyLog.h"

#include <cstdio>
#include <map>

namespace app::simulate {

// The first call only stores a baseline, so whatever is open by then is not counted as bought.
// Items are matched by uid, and one found in only one of the two snapshots is ignored.
void PurchaseTracker::Observe(const StoreView& now) {
  if (seen_) {
    auto bought = [&](double time, std::string what, int price) {
      purchases_.push_back({time, std::move(what), price});
      spent_ += price;
    };
    std::map<int, const RegionSeen*> regions;
    for (const auto& r : last_.regions) regions[r.uid] = &r;
    for (const auto& r : now.regions)
      if (auto it = regions.find(r.uid); it != regions.end() && r.open && !it->second->open)
        bought(now.time, "Region " + r.type, it->second->price);
    std::map<int, const ShelfSeen*> shelves;
    for (const auto& s : last_.shelves) shelves[s.uid] = &s;
    for (const auto& s : now.shelves)
      if (auto it = shelves.find(s.uid); it != shelves.end() && s.open && !it->second->open)
        bought(now.time, "Shelf " + s.type, it->second->price);
    std::map<int, const ZoneSeen*> zones;
    for (const auto& z : last_.zones) zones[z.uid] = &z;
    for (const auto& z : now.zones) {
      auto it = zones.find(z.uid);
      if (it == zones.end()) continue;
      const ZoneSeen& before = *it->second;
      // A purchase without a level change. When the level rises as well, the loop below records
      // it, so the same purchase is not counted twice. From level 1 to 3 at price 100 the loop
      // adds levels 2 and 3, 200 coins in all.
      if (z.purchased && !before.purchased && z.level == before.level) bought(now.time, z.type, before.price);
      // More than one level between two looks: the levels after the first cost at least as
      // much as it; counted at its price, the only one seen.
      for (int level = before.level + 1; level <= z.level; ++level)
        bought(now.time, z.type + " " + std::to_string(level), before.price);
    }
  }
  // Replaced only after the comparison, whose maps point into the old snapshot.
  last_ = now;
  seen_ = true;
}

int PurchaseTracker::TakeSpent() {
  int spent = spent_;
  spent_ = 0;
  return spent;
}

MinuteRow RowOf(int minute, const StoreView& s, int coinsEarned) {
  MinuteRow row;
  row.minute = minute;
  row.coins = s.coins;
  row.coinsEarned = coinsEarned;
  row.customersServed = s.customersServed;
  row.customersLost = s.customersLost;
  // Stock is stored by position in PRODUCT_TYPES, the order the CSV header uses too.
  for (size_t i = 0; i < PRODUCT_TYPES.size(); ++i) row.stock[i] = s.StockOf(PRODUCT_TYPES[i]);
  row.shelvesOpen = s.ShelvesOpen();
  row.regionsOpen = s.RegionsOpen();
  row.playerStackLevel = s.playerStackLevel;
  row.workerStackLevel = s.workerStackLevel;
  row.playerChargeSpeedLevel = s.playerChargeSpeedLevel;
  row.workerMoveSpeedLevel = s.workerMoveSpeedLevel;
  row.cashier = s.cashierHired;
  row.workers = s.workers;
  row.level = s.level;
  return row;
}

void EconomyLog::WriteCsv(std::ostream& out) const {
  out << "minute,coins,coinsEarned,customersServed,customersLost";
  for (const char* type : PRODUCT_TYPES) out << ",stock" << type;
  // These names must stay in the order in which the loop below writes the fields.
  out << ",shelvesOpen,regionsOpen,playerStackLevel,workerStackLevel,playerChargeSpeedLevel,workerMoveSpeedLevel,"
         "cashier,workers,level\n";
  for (const MinuteRow& r : rows) {
    out << r.minute << ',' << r.coins << ',' << r.coinsEarned << ',' << r.customersServed << ',' << r.customersLost;
    for (int n : r.stock) out << ',' << n;
    out << ',' << r.shelvesOpen << ',' << r.regionsOpen << ',' << r.playerStackLevel << ',' << r.workerStackLevel << ','
        << r.playerChargeSpeedLevel << ',' << r.workerMoveSpeedLevel << ',' << (r.cashier ? 1 : 0) << ',' << r.workers << ','
        << r.level << '\n';
  }
}

void EconomyLog::WritePurchasesCsv(std::ostream& out) const {
  out << "minute,purchase,price\n";
  for (const Purchase& p : purchases) {
    char minute[32];
    // Game seconds become minutes with two decimals: 90 s is written as 1.50.
    std::snprintf(minute, sizeof minute, "%.2f", p.time / 60.0);
    out << minute << ',' << p.what << ',' << p.price << '\n';
  }
}

}  // namespace app::simulate
