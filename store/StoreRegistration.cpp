#include "store/StoreRegistration.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"
#include "store/CashierController.h"
#include "store/CharCollector.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/WorldManager.h"

namespace game {

void RegisterStoreComponents(engine::ComponentRegistry& registry) {
  registry.Register<WorldManager>("WorldManager");
  registry.Register<CharCollector>("CharCollector");
  registry.Register<Product>("Product").Field("productType", &Product::productType).Field("price", &Product::price);
  registry.Register<StorageController>("StorageController")
      .Field("uid", &StorageController::uid)
      .Field("countText", &StorageController::countText)
      .Field("storageIcon", &StorageController::storageIcon)
      .Field("storageType", &StorageController::storageType)
      .Field("interactZone", &StorageController::interactZone);
  registry.Register<ShelfController>("ShelfController")
      .Field("interactionDelay", &ShelfController::interactionDelay)
      .Field("buyInteractionDelay", &ShelfController::buyInteractionDelay)
      .Field("uid", &ShelfController::uid)
      .Field("productIcon", &ShelfController::productIcon)
      .Field("popDesign", &ShelfController::popDesign)
      .Field("buyZone", &ShelfController::buyZone)
      .Field("placeZone", &ShelfController::placeZone)
      .Field("signText", &ShelfController::signText)
      .Field("priceText", &ShelfController::priceText)
      .Field("shelfType", &ShelfController::shelfType)
      .Field("price", &ShelfController::price)
      .Field("finishOnStart", &ShelfController::finishOnStart);
  registry.Register<CashierController>("CashierController")
      .Field("interactionDelay", &CashierController::interactionDelay)
      .Field("ledText", &CashierController::ledText)
      .Field("dropCoinPos", &CashierController::dropCoinPos);
}

}  // namespace game
