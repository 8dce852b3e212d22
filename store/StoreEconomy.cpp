/*
 * Writes the prices of an economy table over those the level's shelves, regions and zones carry.
 * Optional entries go through Take, which leaves the target as it is when the entry is empty.
 * Shelves and worker zones are matched by their rank in uid order, not by the uid itself, so both
 * lists are sorted before pricing.
 */
#include "store/StoreEconomy.h"

#include <algorithm>
#include <vector>

#include "gameplay/EconomyTable.h"
#include "store/InteractionZone.h"
#include "store/RegionController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"

namespace game {

// Keeps the table's stock limit equal to the crate's capacity, because FillWith makes nothing
// beyond that.
static_assert(EconomyTable::MAX_STARTING_STOCK == StorageController::MAX_CAPACITY);

namespace {

template <class T>
std::vector<T*> ByUid(std::vector<T*> list) {
  // The stable sort leaves objects with equal uids in the order the level lists them.
  std::stable_sort(list.begin(), list.end(), [](const T* a, const T* b) { return a->uid < b->uid; });
  return list;
}

void Take(const std::optional<int>& given, int& value) {
  if (given) value = *given;
}

// Counts the shelves of each type separately. With uids 4, 9 and 12 for one type, 4 takes the
// first price, 9 the second, and 12 keeps its own.
void PriceShelves(const EconomyTable& table, const std::vector<ShelfController*>& shelves) {
  for (int t = 0; t < PRODUCT_TYPE_COUNT; ++t) {
    const auto type = static_cast<ProductType>(t);
    const std::optional<int>* given[] = {&table.firstShelfPrice[static_cast<size_t>(t)],
                                         &table.secondShelfPrice[static_cast<size_t>(t)]};
    size_t nth = 0;
    for (ShelfController* shelf : shelves) {
      if (shelf->shelfType != type) continue;
      if (nth < std::size(given)) Take(*given[nth], shelf->price);
      ++nth;
    }
  }
}

void PriceZones(const EconomyTable& table, const std::vector<InteractionZone*>& zones) {
  size_t workers = 0;
  for (InteractionZone* zone : zones) {
    switch (zone->type) {
      case InteractionType::PurchaseCashier:
        Take(table.cashierPrice, zone->reqBaseGold);
        break;
      case InteractionType::PurchaseWorker:
        // The counter advances for each worker zone, priced or not, so an empty table entry
        // doesn't shift later prices onto the wrong zone. Zones past the end of the list keep
        // their own price.
        if (workers < table.workerPrice.size()) Take(table.workerPrice[workers], zone->reqBaseGold);
        ++workers;
        break;
      case InteractionType::UpgradePlayerStack:
      case InteractionType::UpgradeWorkerStack:
      case InteractionType::UpgradeChargeSpeed:
      case InteractionType::UpgradeWorkerSpeed: {
        const EconomyTable::ZonePrice& price = table.upgradePrice[static_cast<size_t>(EconomyTable::UpgradeIndex(zone->type))];
        Take(price.reqBaseGold, zone->reqBaseGold);
        Take(price.reqExtraGoldPerLevel, zone->reqExtraGoldPerLevel);
        Take(price.maxUpgrade, zone->maxUpgrade);
        break;
      }
    }
  }
}

}  // namespace

void ApplyEconomyPrices(const EconomyTable& table, GameObject& level) {
  PriceShelves(table, ByUid(level.GetComponentsInChildren<ShelfController>(true)));
  for (RegionController* region : level.GetComponentsInChildren<RegionController>(true))
    Take(table.regionPrice[static_cast<size_t>(region->regionType)], region->price);
  PriceZones(table, ByUid(level.GetComponentsInChildren<InteractionZone>(true)));
}

}  // namespace game
