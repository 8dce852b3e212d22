/*
 * Keeps at most one worn item per type on a character, recorded in equippedItems. EquipItem is the
 * single way in, for restored items as well: it looks the item up through the shop manager,
 * removes the object worn before, hands the model's template to WearSkin or WearHat, and records
 * the result. Awake has to run first, because it finds the hat's place and decides whether changes
 * are saved.
 */
#include "character/CharEquipment.h"

#include "core/TransformExtensions.h"
#include "cosmetics/ShopManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

namespace game {

void CharEquipment::Awake() {
  // The catalogue and the player's save are ready at the first frame; where things go is
  // known at once, so an item can be worn before that.
  LoadManagers();
  if (GameObject* place = TransformExtensions::FindObjectWithName(transform(), HAT_PLACE_NAME))
    equipPlaces[ItemType::Hat] = place;
  isPlayer = gameObject().tag() == PLAYER_TAG;
}

void CharEquipment::Start() {
  // Taken again because a manager whose own Awake ran after this object's was not yet in the
  // registry for the first copy.
  LoadManagers();
  if (!isPlayer) return;
  if (Need(shopManager, "shopManager")) shopManager->playerEquipment = this;
  RestoreWornItems();
}

void CharEquipment::RestoreWornItems() {
  std::vector<SavedItem> saved = PlayerPreferences::Of(GetWorld()).GetSavedActiveItems();
  if (saved.empty()) {
    // On the player each EquipItem also saves, so the basic items become the saved set that the
    // next start restores.
    for (const ShopItem& item : BASIC_ITEMS) EquipItem(item);
    return;
  }
  // The list is a local copy, so the saves that EquipItem makes during the loop do not disturb it.
  for (const SavedItem& item : saved) EquipItem(ShopItem(item.uid, item.itemType));
}

void CharEquipment::EquipItem(const ShopItem& item) {
  if (!Need(shopManager, "shopManager")) return;
  // A saved id the catalogue no longer has is not worn: the item it named is gone.
  if (!shopManager->GetItemInfo(item)) return;
  // Only a hat leaves an object to destroy; a skin's record has a null wornObject, since a skin
  // only changes colours.
  auto worn = equippedItems.find(item.itemType);
  if (worn != equippedItems.end() && worn->second.wornObject) GetWorld().Destroy(worn->second.wornObject.Get());

  // Built afresh from id and type, so an object reference held by the caller's item does not get
  // into the record.
  ShopItem record(item.uid, item.itemType);
  const std::string model = shopManager->GetItemObj(item);
  if (item.itemType == ItemType::Skin) {
    WearSkin(model);
  } else {
    record.wornObject = WearHat(model);
  }
  equippedItems[item.itemType] = record;
  // Must follow the assignment above, because SaveWornItems writes out what equippedItems holds.
  if (isPlayer) SaveWornItems();
}

void CharEquipment::WearSkin(const std::string& skinTemplate) {
  if (skinTemplate.empty()) return;
  auto& resources = GetWorld().GetService<engine::Resources>();
  // The model is built switched off (its root is inactive) only to read its colours.
  GameObject* model = engine::Instantiate(GetWorld(), *resources.LoadTemplate(skinTemplate));
  std::map<std::string, Color> colours;
  // When two parts of the model share a name, emplace keeps the colour of the first. The map holds
  // copies, so the model can be destroyed before the colours are used.
  for (auto* part : model->GetComponentsInChildren<engine::MeshRenderer>(true))
    colours.emplace(part->gameObject().name(), part->color());
  GetWorld().Destroy(model);
  for (auto* part : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    auto colour = colours.find(part->gameObject().name());
    // A body part whose name the model does not have keeps its present colour.
    if (colour != colours.end()) part->SetColor(colour->second);
  }
}

Ref<GameObject> CharEquipment::WearHat(const std::string& hatTemplate) {
  auto place = equipPlaces.find(ItemType::Hat);
  // EquipItem records the item even when this returns null, so it counts as worn with no object on
  // the head.
  if (hatTemplate.empty() || place == equipPlaces.end() || !place->second) return nullptr;
  auto& resources = GetWorld().GetService<engine::Resources>();
  return engine::Instantiate(GetWorld(), *resources.LoadTemplate(hatTemplate), &place->second->transform());
}

void CharEquipment::SaveWornItems() {
  std::vector<SavedItem> worn;
  // The map has one entry per type, so at most one item of each type is saved.
  for (const auto& [type, item] : equippedItems) worn.push_back({item.uid, item.itemType});
  PlayerPreferences::Of(GetWorld()).SaveActiveItems(worn);
}

std::optional<ShopItem> CharEquipment::GetEquippedItemFor(ItemType type) const {
  auto it = equippedItems.find(type);
  if (it == equippedItems.end()) return std::nullopt;
  return it->second;
}

// Compares ids within the item's own type; the worn object plays no part.
bool CharEquipment::IsWearingItem(const ShopItem& item) const {
  auto it = equippedItems.find(item.itemType);
  return it != equippedItems.end() && it->second.uid == item.uid;
}

}  // namespace game
