#pragma once

#include <string>

#include "core/DuoBehaviour.h"
#include "core/ShopItem.h"
#include "platform/math/Color.h"
#include "rewards/GameAvailableItem.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// One cell of the shop screen: the item's picture, its quality and its state (worn, owned, a
// price, or watch-an-advertisement); a press goes to the shop.
class ItemHolderController : public DuoBehaviour {
 public:
  static constexpr const char* USING_TEXT = "Using";
  static constexpr const char* OWNED_TEXT = "Owned";
  static constexpr const char* WATCH_TEXT = "Watch";
  static constexpr const char* LOCKED_QUALITY_TEXT = "???";
  static constexpr const char* ERROR_TWEEN_ID = "resetError";
  static constexpr float ERROR_DURATION = 0.75f;
  static constexpr float PRESS_FROM_SCALE = 0.8f;
  static constexpr float PRESS_DURATION = 0.5f;
  static constexpr float COIN_GAP = 25.0f;

  enum class CellState { Worn, Owned, Price, Watch };

  Ref<engine::Image> bgOutline;
  // The outline's drop shadow, an image of its own behind it.
  Ref<GameObject> outlineShadow;
  Ref<engine::Image> bgColor;
  Ref<engine::Image> itemIcon;
  Ref<engine::Image> collectibleIcon;
  Ref<GameObject> legendVfx;
  Ref<engine::TextLabel> qualityTextMesh;
  Ref<engine::TextLabel> priceTextMesh;
  ItemType myItemType = ItemType::Hat;
  int myItemUid = 0;
  Ref<engine::Button> myButton;
  GameAvailableItem shopItemData;

  // The object name of an item's cell, by which a test or a bot presses it.
  static std::string CellName(const ShopItem& item);
  static const char* CellStateName(CellState state);

  void SetItemButton(const GameAvailableItem& data);
  void UpdateCellWith(const GameAvailableItem& data) { SetItemButton(data); }
  void TriggerNegativity();
  CellState state() const { return state_; }

 protected:
  void Awake() override;

 private:
  CellState StateFor(const GameAvailableItem& data) const;
  void ShowState(CellState state, Color qualityColor);
  void CentrePriceText();
  void PlaceCoinIcon(bool rewarded);
  void AddButton();
  CellState state_ = CellState::Price;
  Vector2 priceTextHome_{};
};

}  // namespace game
