/*
 * Copies what the shop, the worn items and the end-level screen hold at this moment into plain
 * view structs. Each query starts from a manager, finds the live screen or equipment behind it and
 * returns nullopt when there is none. A widget that is not assigned leaves its field empty, zero
 * or false instead of failing the query. Nothing is cached here, so a view goes stale as soon as
 * the screen changes.
 */
#include "ui/CosmeticsSnapshot.h"

#include "cosmetics/ItemEquipment.h"
#include "cosmetics/ShopManager.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/EndLevelUIController.h"
#include "ui/GUIManager.h"
#include "ui/ItemHolderController.h"
#include "ui/ShopUIController.h"

namespace game {

namespace {

std::string TextOf(const Ref<engine::TextLabel>& label) { return label ? label->text() : std::string(); }

// The text of the first shown label among a button's contents.
std::string ShownText(std::initializer_list<Ref<GameObject>> contents) {
  for (const Ref<GameObject>& content : contents) {
    // A shown object without a label does not end the search; the next one is tried.
    if (!content || !content->activeSelf()) continue;
    if (auto* label = content->GetComponentInChildren<engine::TextLabel>()) return label->text();
  }
  return std::string();
}

}  // namespace

std::optional<ShopView> GetShopView(const ShopManager& shop) {
  // The cast gives null both when no controller is active and when the active one is another
  // screen, so either case ends as nullopt.
  auto* screen = dynamic_cast<ShopUIController*>(shop.activeUiController.Get());
  if (!screen) return std::nullopt;
  ShopView view;
  view.activeTab = screen->activeTab;
  view.coinText = TextOf(screen->shopCoinText);
  for (const auto& tab : {screen->addedHatsTab, screen->addedSkinsTab})
    if (tab) view.tabs.push_back(tab->gameObject().name());
  if (screen->closeButton) view.closeTap = screen->closeButton->gameObject().name();
  if (screen->itemGridContainer) {
    for (Transform* child : screen->itemGridContainer->transform().children()) {
      auto* cell = child->gameObject().GetComponent<ItemHolderController>();
      // Skips children that are not cells, and cells that are already destroyed but still listed
      // under the grid.
      if (!cell || !child->gameObject().IsAlive()) continue;
      view.cells.push_back({cell->myItemUid, cell->myItemType, TextOf(cell->priceTextMesh),
                            ItemHolderController::CellStateName(cell->state()), child->gameObject().name()});
    }
  }
  return view;
}

std::optional<ShopItem> EquippedItem(const ShopManager& shop, ItemType type) {
  const ItemEquipment* equipment = shop.playerEquipment.Get();
  return equipment ? equipment->GetEquippedItemFor(type) : std::nullopt;
}

std::optional<EndLevelScreenView> GetEndLevelView(const GUIManager& gui) {
  auto* screen = gui.endLevelUi ? gui.endLevelUi->GetComponentInChildren<EndLevelUIController>(true) : nullptr;
  if (!screen) return std::nullopt;
  EndLevelScreenView view;
  view.screenType = screen->activeScreen == EndScreen::Fail ? "Fail" : "Success";
  view.titleText = TextOf(screen->titleText);
  // The controller shows one of the three parents at a time. While a completing fill is still
  // running all are hidden, and the text is empty.
  view.rewardedText =
      ShownText({screen->winRewardedButtonParent, screen->loseRewardedButtonParent, screen->fillRewardedButtonParent});
  view.interstitialText = ShownText({screen->winInterstitialButtonParent, screen->loseInterstitialButtonParent,
                                     screen->fillInterstitialButtonParent});
  if (screen->rewardedButton) view.rewardedTap = screen->rewardedButton->gameObject().name();
  // The tap name is given even while the button is hidden, so interstitialShown has to be read
  // along with it.
  if (screen->interstitialButton) {
    view.interstitialTap = screen->interstitialButton->gameObject().name();
    view.interstitialShown = screen->interstitialButton->gameObject().activeInHierarchy();
  }
  view.sliderShown = screen->IsSliderShown();
  view.sliderValue = screen->sliderValue;
  view.fillShown = screen->fillingRewardParent && screen->fillingRewardParent->activeSelf();
  view.fillAmount = screen->fillWhite ? screen->fillWhite->fillAmount() : 0.0f;
  view.fillText = TextOf(screen->fillPercentageText);
  return view;
}

}  // namespace game
