#pragma once

#include <map>
#include <optional>
#include <string>

#include "cosmetics/ItemEquipment.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Cosmetic items on a character: a hat is a model placed on the "HatPlace" point of the head;
// a skin recolours the body. Our characters are built of flat-coloured parts rather than one
// skinned mesh, so a skin's model is a set of parts whose colours, by part name, go on the
// body's parts of the same names. On the player the worn items are restored at start and
// saved whenever they change.
class CharEquipment : public ItemEquipment {
 public:
  static constexpr const char* HAT_PLACE_NAME = "HatPlace";
  static constexpr const char* PLAYER_TAG = "Player";

  std::map<ItemType, Ref<GameObject>> equipPlaces;
  std::map<ItemType, ShopItem> equippedItems;
  bool isPlayer = false;

  void EquipItem(const ShopItem& item) override;
  std::optional<ShopItem> GetEquippedItemFor(ItemType type) const override;
  bool IsWearingItem(const ShopItem& item) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void WearSkin(const std::string& skinTemplate);
  Ref<GameObject> WearHat(const std::string& hatTemplate);
  void SaveWornItems();
  void RestoreWornItems();
};

}  // namespace game
