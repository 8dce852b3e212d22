/*
 * Makes the store's component types known to the registry, each under a name, and ties field names
 * to the data members that can be set through it. Members that aren't listed here are out of the
 * registry's reach and start from their initialisers in the class. The calls only describe types;
 * no component is created.
 */
#include "store/StoreRegistration.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"
#include "store/AutoDoor.h"
#include "store/CashierController.h"
#include "store/CharCollector.h"
#include "store/InteractionZone.h"
#include "store/Product.h"
#include "store/RegionController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/TrashController.h"
#include "store/TutorialController.h"
#include "store/WorldManager.h"

namespace game {

// Name string and member pointer are separate arguments. Renaming a member in C++ leaves its
// registered name unchanged, while editing the string changes the name that data must use.
void RegisterStoreComponents(engine::ComponentRegistry& registry) {
  // These two are registered by name alone, so none of their members can be set through the
  // registry.
  registry.Register<WorldManager>("WorldManager");
  registry.Register<CharCollector>("CharCollector");
  registry.Register<Product>("Product").Field("productType", &Product::productType).Field("price", &Product::price);
  // The counter board and the sign object aren't listed because FindParts derives them from
  // countText and storageIcon. Stock and the activated state are runtime values and are left out
  // too.
  registry.Register<StorageController>("StorageController")
      .Field("uid", &StorageController::uid)
      .Field("countText", &StorageController::countText)
      .Field("storageIcon", &StorageController::storageIcon)
      .Field("storageType", &StorageController::storageType)
      .Field("interactZone", &StorageController::interactZone);
  // A delay that isn't given stays at the class default, 0.2 s for stocking and 2 s for buying.
  // The price set here is the level's own, which ApplyEconomyPrices may replace later. The
  // activated state isn't a field, so a shelf starts locked, and finishOnStart is the way to mark
  // one that opens without a save.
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
  // Ties each enumerator to a name. A new one needs an entry here to have a name, and a case in
  // PriceZones to get a price from the economy table.
  registry.RegisterEnum<InteractionType>("InteractionType",
                                         {{"PurchaseCashier", InteractionType::PurchaseCashier},
                                          {"PurchaseWorker", InteractionType::PurchaseWorker},
                                          {"UpgradePlayerStack", InteractionType::UpgradePlayerStack},
                                          {"UpgradeWorkerStack", InteractionType::UpgradeWorkerStack},
                                          {"UpgradeChargeSpeed", InteractionType::UpgradeChargeSpeed},
                                          {"UpgradeWorkerSpeed", InteractionType::UpgradeWorkerSpeed}});
  // The uid matters for pricing: worker zones receive their table prices in uid order. The base
  // price, the extra per level and the maximum are the values PriceZones may overwrite.
  registry.Register<InteractionZone>("InteractionZone")
      .Field("uid", &InteractionZone::uid)
      .Field("type", &InteractionZone::type)
      .Field("reqBaseGold", &InteractionZone::reqBaseGold)
      .Field("reqExtraGoldPerLevel", &InteractionZone::reqExtraGoldPerLevel)
      .Field("maxUpgrade", &InteractionZone::maxUpgrade)
      .Field("displayObjVfx", &InteractionZone::displayObjVfx)
      .Field("displayObjPos", &InteractionZone::displayObjPos)
      .Field("displayObj", &InteractionZone::displayObj)
      .Field("waveAnim", &InteractionZone::waveAnim)
      .Field("lvlText", &InteractionZone::lvlText)
      .Field("reqGoldText", &InteractionZone::reqGoldText)
      .Field("maxWorkerTrialCount", &InteractionZone::maxWorkerTrialCount);
  // Regions take their table price by regionType, so two regions of one type get the same price
  // whatever their uids.
  registry.Register<RegionController>("RegionController")
      .Field("buyInteractionDelay", &RegionController::buyInteractionDelay)
      .Field("setActiveObject", &RegionController::setActiveObject)
      .Field("closedObject", &RegionController::closedObject)
      .Field("uid", &RegionController::uid)
      .Field("regionType", &RegionController::regionType)
      .Field("price", &RegionController::price)
      .Field("priceText", &RegionController::priceText);
  // The text may stay unset; GetCashDeskView then reports an empty string.
  registry.Register<CashierController>("CashierController")
      .Field("interactionDelay", &CashierController::interactionDelay)
      .Field("ledText", &CashierController::ledText)
      .Field("dropCoinPos", &CashierController::dropCoinPos);
  registry.Register<TutorialController>("TutorialController")
      .Field("tutorialLines", &TutorialController::tutorialLines)
      .Field("tutorialText", &TutorialController::tutorialText);
  registry.Register<AutoDoor>("AutoDoor")
      .Field("triggerTag", &AutoDoor::triggerTag)
      .Field("isParkourDoor", &AutoDoor::isParkourDoor);
  // Without a trashCanHead the bin still works: no lid moves, and thrown products fly to the bin's
  // own position.
  registry.Register<TrashController>("TrashController")
      .Field("interactionDelay", &TrashController::interactionDelay)
      .Field("trashCanHead", &TrashController::trashCanHead);
}

}  // namespace game
