/*
 * Describes the shop's enumerations, catalogue row and manager to the component registry, pairing
 * each text name with a constant or a member pointer. It holds no state of its own; everything
 * goes into the registry passed in.
 */
#include "cosmetics/CosmeticsRegistration.h"

#include "cosmetics/ShopManager.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterCosmeticsComponents(engine::ComponentRegistry& registry) {
  // These strings repeat the constants' own names, the same spelling that ItemTypeName and
  // ItemQualityName return. A new constant needs an entry here as well as a case there.
  registry.RegisterEnum<ItemType>("ItemType", {{"Hat", ItemType::Hat}, {"Skin", ItemType::Skin}});
  registry.RegisterEnum<ItemQuality>("ItemQuality", {{"Legendary", ItemQuality::Legendary},
                                                     {"Epic", ItemQuality::Epic},
                                                     {"Rare", ItemQuality::Rare},
                                                     {"Common", ItemQuality::Common}});
  registry.RegisterEnum<ItemSource>("ItemSource", {{"Shop", ItemSource::Shop},
                                                   {"Rewarded", ItemSource::Rewarded},
                                                   {"External", ItemSource::External}});
  // The row's itemType, itemPrice and itemUnlocked are left out because ShopManager works them out
  // itself: type and price in AdjustItems, ownership in LoadSavedItems.
  registry.RegisterStruct<GameAvailableItem>("GameAvailableItem")
      .Field("itemUID", &GameAvailableItem::itemUID)
      .Field("itemName", &GameAvailableItem::itemName)
      .Field("itemQuality", &GameAvailableItem::itemQuality)
      .Field("itemSource", &GameAvailableItem::itemSource)
      .Field("itemTemplate", &GameAvailableItem::itemTemplate)
      .Field("itemIcon", &GameAvailableItem::itemIcon);
  // Only the settings are listed. The open screen, the shop button and the player's equipment are
  // references filled in while the game runs, so they have no entry. A new setting on ShopManager
  // needs its own line here to be known under a name.
  registry.Register<ShopManager>("ShopManager")
      .Field("shopActive", &ShopManager::shopActive)
      .Field("shopScreenTemplate", &ShopManager::shopScreenTemplate)
      .Field("shopUIButton", &ShopManager::shopUIButton)
      .Field("equippedTextColor", &ShopManager::equippedTextColor)
      .Field("ownedTextColor", &ShopManager::ownedTextColor)
      .Field("priceTextColor", &ShopManager::priceTextColor)
      .Field("lockedItemColor", &ShopManager::lockedItemColor)
      .Field("rewardedWatchTextColor", &ShopManager::rewardedWatchTextColor)
      .Field("lockedItemSprite", &ShopManager::lockedItemSprite)
      .Field("rewardedItemSprite", &ShopManager::rewardedItemSprite)
      .Field("legendaryQualityName", &ShopManager::legendaryQualityName)
      .Field("legendaryColor", &ShopManager::legendaryColor)
      .Field("epicQualityName", &ShopManager::epicQualityName)
      .Field("epicColor", &ShopManager::epicColor)
      .Field("rareQualityName", &ShopManager::rareQualityName)
      .Field("rareColor", &ShopManager::rareColor)
      .Field("commonQualityName", &ShopManager::commonQualityName)
      .Field("commonColor", &ShopManager::commonColor)
      .Field("availableHatItems", &ShopManager::availableHatItems)
      .Field("availableSkinItems", &ShopManager::availableSkinItems);
}

}  // namespace game
