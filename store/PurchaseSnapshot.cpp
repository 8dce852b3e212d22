/*
 * Copies the live regions, purchase zones and workers into plain values that hold no references to
 * game objects. Each view function walks one list of the world manager in order and skips empty
 * entries, so a position in the result need not match the position in the source list; the uid
 * identifies a region or zone. The name functions turn enum values into fixed text.
 */
#include "store/PurchaseSnapshot.h"

#include "store/CharCollector.h"
#include "store/InteractionZone.h"
#include "store/RegionController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/Worker.h"
#include "store/WorldManager.h"

namespace game {

namespace {

// In front of the zone's pad: the person hired there stands in its middle.
constexpr Vector3 ZONE_STANDING_POINT{0, 0, -0.45f};

}  // namespace

std::vector<RegionView> RegionViews(const WorldManager& worldManager) {
  std::vector<RegionView> views;
  for (const auto& region : worldManager.regions) {
    if (!region) continue;
    // The values are matched to the fields of RegionView by position, so both orders must change
    // together.
    views.push_back({region->uid, region->regionType, region->isActivated, region->price,
                     region->transform().position(), region->BuyPoint()});
  }
  return views;
}

std::vector<InteractionZoneView> InteractionZoneViews(const WorldManager& worldManager) {
  std::vector<InteractionZoneView> views;
  for (const auto& zone : worldManager.interactionZones) {
    if (!zone) continue;
    // The price is that of the current level: base 100, 50 extra per level and level 3 give 100 +
    // 50 * 2 = 200.
    views.push_back({zone->uid, zone->type, zone->level, zone->maxUpgrade, zone->price(), zone->isPurchased,
                     zone->transform().TransformPoint(ZONE_STANDING_POINT)});
  }
  return views;
}

std::vector<WorkerView> WorkerViews(const WorldManager& worldManager) {
  std::vector<WorkerView> views;
  for (const auto& worker : worldManager.workers) {
    if (!worker) continue;
    // The target uids start at -1 and the hand empty; each is filled only if the worker has that
    // target or a collector.
    WorkerView view{worker->state, worker->transform().position(), {}, -1, -1};
    if (worker->collector) view.hand = worker->collector->HandTypeNames();
    if (worker->nextStorage) view.nextStorage = worker->nextStorage->uid;
    if (worker->nextShelf) view.nextShelf = worker->nextShelf->uid;
    views.push_back(std::move(view));
  }
  return views;
}

const char* InteractionTypeName(InteractionType type) {
  switch (type) {
    case InteractionType::PurchaseCashier: return "PurchaseCashier";
    case InteractionType::PurchaseWorker: return "PurchaseWorker";
    case InteractionType::UpgradePlayerStack: return "UpgradePlayerStack";
    case InteractionType::UpgradeWorkerStack: return "UpgradeWorkerStack";
    case InteractionType::UpgradeChargeSpeed: return "UpgradeChargeSpeed";
    case InteractionType::UpgradeWorkerSpeed: return "UpgradeWorkerSpeed";
  }
  // Reached only by a value outside the enumerators, such as one cast from a bad number.
  throw ArgumentOutOfRange("type");
}

const char* WorkerStateName(WorkerState state) {
  switch (state) {
    case WorkerState::Idle: return "Idle";
    case WorkerState::GoStorage: return "GoStorage";
    case WorkerState::GoShelf: return "GoShelf";
    case WorkerState::PatrolInStorage: return "PatrolInStorage";
  }
  throw ArgumentOutOfRange("state");
}

}  // namespace game
