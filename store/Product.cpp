/*
 * Gives a product its sale price when it is made and its measured size a frame later. Rescaling
 * goes through the store root and ends in a new measurement, so the size lags a change by one
 * frame.
 */
#include "store/Product.h"

#include "gameplay/EconomyTable.h"
#include "gameplay/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/physics/BoxCollider.h"

namespace game {

namespace {

// The box that gives the product its size: the solid one when it also has a trigger box.
engine::BoxCollider* SizeBox(GameObject& object) {
  auto boxes = object.GetComponentsInChildren<engine::BoxCollider>(true);
  for (auto* box : boxes)
    if (!box->isTrigger()) return box;
  return boxes.empty() ? nullptr : boxes.front();
}

}  // namespace

void Product::Awake() {
  // Without a table, or without an entry for this type, the price already set stays.
  if (const EconomyTable* table = EconomyTable::In(GetWorld()))
    price = table->productPrice[static_cast<size_t>(productType)].value_or(price);
}

void Product::Start() {
  CacheManager();
  StartRoutine(CalculateSize());
}

void Product::CacheManager() { gameplayManager = RootManager::Of(GetWorld()).gameplayManager; }

Routine Product::CalculateSize() {
  co_await NextFrame{};
  // A product without any box keeps its earlier size.
  if (auto* box = SizeBox(gameObject())) size = box->bounds().size();
}

void Product::UpdateSizeBy(float delta) {
  // A shelf being filled rescales products right after making them, before Start has cached the
  // manager.
  if (!gameplayManager) CacheManager();
  Transform* storeRoot = gameplayManager && gameplayManager->world ? &gameplayManager->world->transform() : nullptr;
  Transform* parent = transform().parent();
  // Under the store root the local scale is relative to the store, not to a hand or shelf: 2 times
  // a delta of 0.5 becomes 1. The old parent is then put back with the world pose kept.
  transform().SetParent(storeRoot, true);
  transform().SetLocalScale(transform().localScale() * delta);
  transform().SetParent(parent, true);
  StartRoutine(CalculateSize());
}

}  // namespace game
