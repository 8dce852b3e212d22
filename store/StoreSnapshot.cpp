/*
 * Copies the live store objects into plain view structs and changes nothing in the store. A view
 * holds the values of the moment it was made, so ask again after the game has moved on. Dead
 * storage and shelf references are skipped, so match those views to objects by uid, not by index.
 */
#include "store/StoreSnapshot.h"

#include <cmath>

#include "store/WorldManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/text/TextLabel.h"
#include "store/CashierController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"

namespace game {

namespace {

Vector3 PositionOf(const Ref<GameObject>& object, Vector3 fallback) {
  return object ? object->transform().position() : fallback;
}

// A point in the shelf's zone at the end of the shelf nearer the middle of the store: the
// place zone itself lies in front of the shelf, which a walk from the far side cannot pass.
Vector3 StockingPoint(const ShelfController& shelf) {
  const Vector3 marker = PositionOf(shelf.placeZone, shelf.transform().position());
  const auto* zone = shelf.GetComponent<engine::CapsuleCollider>();
  // Direction 0 means the capsule lies along the shelf's local x axis. The ends worked out below
  // exist only then; otherwise the marker has to do.
  if (!zone || zone->direction() != 0) return marker;
  const Transform& t = shelf.transform();
  // Climbs to the ancestor tagged "IdleWorld", or to the topmost one if none has the tag; its x
  // counts as the middle of the store.
  const Transform* root = &t;
  while (root->parent() && !root->gameObject().CompareTag("IdleWorld")) root = root->parent();
  const float middle = root->position().x;
  const Vector3 c = zone->center();
  // Stops a fifth of the radius short of the tip to stay inside the volume: height 4 and radius
  // 0.5 give 2 - 0.1 = 1.9.
  const float reach = zone->height() * 0.5f - zone->radius() * 0.2f;
  Vector3 left = t.TransformPoint({c.x - reach, 0, c.z}), right = t.TransformPoint({c.x + reach, 0, c.z});
  // Only x is compared: with the middle at 0 and ends at 3 and 6.8, the one at 3 wins.
  Vector3 end = std::abs(left.x - middle) < std::abs(right.x - middle) ? left : right;
  end.y = marker.y;
  return end;
}

}  // namespace

std::vector<StorageView> StorageViews(const WorldManager& worldManager) {
  std::vector<StorageView> views;
  for (const auto& storage : worldManager.storages) {
    if (!storage) continue;
    const Vector3 pos = storage->transform().position();
    views.push_back({storage->uid, storage->storageType, storage->isActivated, storage->Count(), pos,
                     PositionOf(storage->interactZone, pos)});
  }
  return views;
}

std::vector<ShelfView> ShelfViews(const WorldManager& worldManager) {
  std::vector<ShelfView> views;
  for (const auto& shelf : worldManager.shelves) {
    if (!shelf) continue;
    const Vector3 pos = shelf->transform().position();
    // The last value fills placeZone with the stocking point, which can differ from the marker's
    // position.
    views.push_back({shelf->uid, shelf->shelfType, shelf->isActivated, shelf->Count(), shelf->price,
                     shelf->finishOnStart, pos, StockingPoint(*shelf)});
  }
  return views;
}

// On false `out` is left untouched.
bool GetCashDeskView(const WorldManager& worldManager, CashDeskView& out) {
  const CashierController* desk = worldManager.cashierController.Get();
  if (!desk) return false;
  out.pos = desk->transform().position();
  out.zone = desk->ZonePoint();
  out.ledText = desk->ledText ? desk->ledText->text() : std::string();
  return true;
}

std::vector<CoinView> CoinsOnFloor(const WorldManager& worldManager) {
  std::vector<CoinView> coins;
  if (const CashierController* desk = worldManager.cashierController.Get())
    for (const auto& coin : desk->CoinsOnFloor())
      coins.push_back({coin->transform().position(), coin->CompareTag(CashierController::COIN_TAG)});
  return coins;
}

}  // namespace game
