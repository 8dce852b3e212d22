/*
 * Drives one cell of the shop: it shows an item as worn, owned, for sale or to be unlocked by
 * watching, and passes clicks on to the shop manager. SetItemButton is the entry point; it stores
 * the item's data, derives the state from it, and then has the cell drawn and the button
 * connected. Drawing reads the stored data and the shop manager's colours and sprites, so both
 * must be there first. The price text's original position, recorded in Awake, is the fixed point
 * from which later layouts start. TriggerNegativity plays the refusal effect on the cell.
 */
#include "ui/ItemHolderController.h"

#include "core/AudioManager.h"
#include "core/TransformExtensions.h"
#include "cosmetics/ItemEquipment.h"
#include "cosmetics/ShopManager.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ShopUIController.h"

namespace game {

namespace {
const Color ERROR_RED{1, 0, 0, 1};
}

// Joins type and uid without a separator, so uid 7 gives "Cell", the type's name and "7". The type
// is part of the name because the shop identifies an item by uid and type together.
std::string ItemHolderController::CellName(const ShopItem& item) {
  return std::string("Cell") + ItemTypeName(item.itemType) + std::to_string(item.uid);
}

const char* ItemHolderController::CellStateName(CellState state) {
  switch (state) {
    case CellState::Worn: return "Using";
    case CellState::Owned: return "Owned";
    case CellState::Price: return "Price";
    case CellState::Watch: return "Watch";
  }
  // Reached only by a value outside the enum, since the switch returns for the four named states.
  throw ArgumentOutOfRange("state");
}

namespace {

// UI elements are placed through their rect transforms, which the layout pass keeps.
engine::RectTransform* RectOf(Component* element) {
  // Accepts null and passes it on, so callers can hand over an unset reference and test the result
  // once.
  return element ? element->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ItemHolderController::Awake() {
  LoadManagers();
  // Must be read before ShowState first moves the text, or a shifted position would become the
  // home.
  if (auto* rect = RectOf(priceTextMesh.Get())) priceTextHome_ = rect->anchoredPosition();
}

ItemHolderController::CellState ItemHolderController::StateFor(const GameAvailableItem& data) const {
  ItemEquipment* equipment = shopManager ? shopManager->playerEquipment.Get() : nullptr;
  // Worn is tested first because a worn item can be unlocked as well, and the cell should then say
  // that it is in use.
  if (equipment && equipment->IsWearingItem(ShopItem(data.itemUID, data.itemType))) return CellState::Worn;
  if (data.itemUnlocked) return CellState::Owned;
  // Only a locked item gets this far; its source decides between an offer to watch and a price.
  return data.itemSource == ItemSource::Rewarded ? CellState::Watch : CellState::Price;
}

void ItemHolderController::SetItemButton(const GameAvailableItem& data) {
  LoadManagers();
  // ShowState dereferences the shop manager without a test, so this check guards it. On failure
  // the cell keeps its former data and look.
  if (!Need(shopManager, "shopManager")) return;
  shopItemData = data;
  myItemType = data.itemType;
  myItemUid = data.itemUID;
  state_ = StateFor(data);
  // Comes after the data has been stored, because ShowState takes price, icon and quality from
  // shopItemData rather than from a parameter.
  ShowState(state_, shopManager->QualityColor(data.itemQuality));
  AddButton();
}

void ItemHolderController::ShowState(CellState state, Color qualityColor) {
  const ShopManager& shop = *shopManager;
  const bool owned = shopItemData.itemUnlocked;
  const bool locked = state == CellState::Price || state == CellState::Watch;
  // Cells can be refilled, so shifts from an earlier state are undone first; otherwise a text
  // centred as owned would stay there when a price is shown.
  if (auto* rect = RectOf(priceTextMesh.Get())) rect->SetAnchoredPosition(priceTextHome_);
  std::string text;
  Color textColour;
  // The item's own icon is the default; the two locked states replace it below with a shared
  // sprite.
  SpriteRef picture = shopItemData.itemIcon;
  switch (state) {
    case CellState::Worn: text = USING_TEXT; textColour = shop.equippedTextColor; break;
    case CellState::Owned: text = OWNED_TEXT; textColour = shop.ownedTextColor; break;
    case CellState::Price:
      text = TransformExtensions::FormatNumber(shopItemData.itemPrice, 0);
      textColour = shop.priceTextColor;
      picture = shop.lockedItemSprite;
      break;
    case CellState::Watch:
      text = WATCH_TEXT;
      textColour = shop.rewardedWatchTextColor;
      picture = shop.rewardedItemSprite;
      break;
  }
  if (priceTextMesh) {
    priceTextMesh->SetText(text);
    priceTextMesh->SetColor(textColour);
  }
  if (bgColor) bgColor->SetColor(Color::White());
  if (bgOutline) bgOutline->SetColor(locked ? shop.lockedItemColor : qualityColor);
  if (itemIcon) itemIcon->sprite = picture;
  if (legendVfx) legendVfx->SetActive(owned && shopItemData.itemQuality == ItemQuality::Legendary);
  if (qualityTextMesh) {
    qualityTextMesh->SetText(owned ? shop.QualityName(shopItemData.itemQuality) : LOCKED_QUALITY_TEXT);
    qualityTextMesh->SetColor(owned ? qualityColor : shop.lockedItemColor);
  }
  if (outlineShadow) outlineShadow->SetActive(!owned);
  if (itemIcon) itemIcon->SetColor(owned ? Color::White() : shop.lockedItemColor);
  if (collectibleIcon) collectibleIcon->gameObject().SetActive(state == CellState::Price);
  // Only a price shares its line with the coin. The other texts stand alone, so x goes to 0 while
  // the height is kept.
  if (state != CellState::Price) CentrePriceText();
  if (locked && state != CellState::Worn) PlaceCoinIcon(state == CellState::Watch);
}

void ItemHolderController::CentrePriceText() {
  if (auto* rect = RectOf(priceTextMesh.Get())) rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
}

// The price and its coin sit together in the middle of the cell: the text moves right by half
// the coin's width and the coin goes just left of the text.
void ItemHolderController::PlaceCoinIcon(bool rewarded) {
  auto* textRect = RectOf(priceTextMesh.Get());
  auto* coinRect = RectOf(collectibleIcon.Get());
  if (!textRect || !coinRect) return;
  // The text was set just before, and its bounds are needed at once; without a forced update they
  // could still describe the old text.
  priceTextMesh->ForceMeshUpdate();
  const float leftEdge = priceTextMesh->textBounds().x;
  // Half the coin's width as displayed. A coin 40 wide at scale 0.5 gives h = 10.
  const float h = coinRect->size().x * collectibleIcon->transform().localScale().x * 0.5f;
  // Computed from the home position, not the current one, so repeated calls do not push the text
  // further right.
  if (!rewarded) textRect->SetAnchoredPosition({priceTextHome_.x + h, priceTextHome_.y});
  const float textLeft = textRect->anchoredPosition().x + leftEdge;
  // With h = 10, a home x of 0 and a left edge of -30, the text moves to 10, its left side lies at
  // -20, and the coin is placed at -30 less a quarter of COIN_GAP.
  coinRect->SetAnchoredPosition({textLeft - h - COIN_GAP * 0.25f, coinRect->anchoredPosition().y});
}

void ItemHolderController::AddButton() {
  // SetItemButton may run many times for one cell; returning here keeps a second listener from
  // reporting each click twice.
  if (myButton) return;
  myButton = gameObject().GetComponent<engine::Button>();
  if (!myButton) myButton = gameObject().AddComponent<engine::Button>();
  Ref<ItemHolderController> self(this);
  myButton->onClick.AddListener([self] {
    if (!self) return;
    self->GetWorld()
        .GetService<engine::TweenService>()
        .Scale(self->transform(), 1.0f, PRESS_DURATION)
        .From(Vector3::One() * PRESS_FROM_SCALE)
        .SetEase(engine::Ease::OutBounce);
    // The item is read at the time of the click, so a cell that has been given another item
    // reports the new one.
    if (self->shopManager) self->shopManager->ShopItemClicked(ShopItem(self->myItemUid, self->myItemType));
  });
}

void ItemHolderController::TriggerNegativity() {
  if (!shopManager) return;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // Ends a shake that is still running, which puts the rotation back; a new shake started halfway
  // would take the tilted angle as its resting place.
  tweens.CompleteId(ERROR_TWEEN_ID);
  if (audioManager) audioManager->PlaySfx("Error", 1.0f, false, 0.5f, 1.0f);
  auto* screen = dynamic_cast<ShopUIController*>(shopManager->activeUiController.Get());
  if (screen && screen->shopCoinText)
    tweens.Tint(*screen->shopCoinText, shopManager->equippedTextColor, ERROR_DURATION).From(ERROR_RED);
  if (bgOutline) tweens.Tint(*bgOutline, shopManager->lockedItemColor, ERROR_DURATION).From(ERROR_RED);
  if (priceTextMesh) tweens.Tint(*priceTextMesh, shopManager->priceTextColor, ERROR_DURATION).From(ERROR_RED);
  // A shake ends where it began, so the cell is left at its own rotation.
  tweens.ShakeRotation(transform(), ERROR_DURATION, 15.0f, 15, 90.0f, true).SetId(ERROR_TWEEN_ID);
}

}  // namespace game
