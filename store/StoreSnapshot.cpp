#include "store/StoreSnapshot.h"

#include "store/WorldManager.h"
#include "platform/text/TextLabel.h"
#include "store/CashierController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"

namespace game {

namespace {

Vector3 PositionOf(const Ref<GameObject>& object, Vector3 fallback) {
  return object ? object->transform().position() : fallback;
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
    views.push_back({shelf->uid, shelf->shelfType, shelf->isActivated, shelf->Count(), shelf->price,
                     shelf->finishOnStart, pos, PositionOf(shelf->placeZone, pos)});
  }
  return views;
}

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
