/*
 * Maps the cosmetic enumerations to fixed English names that match their constants. Each function
 * is a plain switch that returns a string literal, so callers never own or free the result.
 */
#include "core/ShopItem.h"

namespace game {

const char* ItemTypeName(ItemType type) {
  switch (type) {
    case ItemType::Hat: return "Hat";
    case ItemType::Skin: return "Skin";
  }
  // Reached only by a value outside the enumeration, such as one cast from a bad integer.
  throw ArgumentOutOfRange("type");
}

const char* ItemQualityName(ItemQuality quality) {
  switch (quality) {
    case ItemQuality::Legendary: return "Legendary";
    case ItemQuality::Epic: return "Epic";
    case ItemQuality::Rare: return "Rare";
    case ItemQuality::Common: return "Common";
  }
  throw ArgumentOutOfRange("quality");
}

const char* RewardedContextName(RewardedContext context) {
  switch (context) {
    case RewardedContext::None: return "None";
    case RewardedContext::ShopUnlock: return "ShopUnlock";
    case RewardedContext::ClaimItem: return "ClaimItem";
    case RewardedContext::MultiplyCoin: return "MultiplyCoin";
    case RewardedContext::LoseBenefit: return "LoseBenefit";
  }
  throw ArgumentOutOfRange("context");
}

}  // namespace game
