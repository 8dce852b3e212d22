/*
 * Runs the shop screen. OpenShop is the one way in for the first showing, a tab press and a
 * refresh: it sets the coin counter, creates the tab buttons if there are none, recolours them and
 * rebuilds the grid from the shop manager's items. The rebuild also fills shopButtons, through
 * which later updates reach a single cell without touching the rest. Closing gives the shop button
 * back and destroys the screen's object, so the button callbacks hold a Ref to the controller and
 * test it before use.
 */
#include "ui/ShopUIController.h"

#include "core/AudioManager.h"
#include "core/TransformExtensions.h"
#include "cosmetics/ShopManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/BestAdManager.h"
#include "ui/ItemHolderController.h"

namespace game {

namespace {
// The types RebuildCells walks; a type missing here would show an empty grid even as the active
// tab.
constexpr ItemType ITEM_TYPES[] = {ItemType::Hat, ItemType::Skin};
}

void ShopUIController::Start() {
  // The managers are loaded first because OpenShop below already reads them to hide the shop
  // button and fill the grid.
  LoadManagers();
  Ref<ShopUIController> self(this);
  if (closeButton)
    closeButton->onClick.AddListener([self] {
      if (self) self->CloseShop();
    });
  OpenShop(ItemType::Hat, false);
}

void ShopUIController::OpenShop(std::optional<ItemType> selectedTab, bool isRefresh) {
  // With Hats open, another press of Hats ends here; a refresh of the same tab goes on and
  // rebuilds the cells.
  if (selectedTab == activeTab && !isRefresh) return;
  if (Need(shopManager, "shopManager") && shopManager->shopButton) shopManager->shopButton->SetActive(false);
  ShowCoins(PlayerPreferences::Of(GetWorld()).coins());
  activeTab = selectedTab;
  // One existing tab is enough to skip creation, so switching tabs adds no second pair of buttons.
  if (!addedHatsTab && !addedSkinsTab) CreateTabs();
  ShowTabLook();
  RebuildCells();
}

// Sets the counter at once, with no count, and records the number the next CountCoinsTo starts
// from.
void ShopUIController::ShowCoins(int coins) {
  shownCoins_ = coins;
  if (shopCoinText) shopCoinText->SetText(TransformExtensions::FormatNumber(coins, 0));
}

void ShopUIController::CreateTabs() {
  addedHatsTab = CreateTab(HATS_LABEL, HATS_TAB_NAME, ItemType::Hat);
  addedSkinsTab = CreateTab(SKINS_LABEL, SKINS_TAB_NAME, ItemType::Skin);
}

Ref<engine::Button> ShopUIController::CreateTab(const char* label, const char* objectName, ItemType type) {
  // A null result is allowed: ShowTabLook passes over a tab that does not exist.
  if (shopTabButton.empty() || !tabButtonContainer) return nullptr;
  auto& resources = GetWorld().GetService<engine::Resources>();
  GameObject* tab = engine::Instantiate(GetWorld(), *resources.LoadTemplate(shopTabButton), &tabButtonContainer->transform());
  tab->SetName(objectName);
  if (auto* text = tab->GetComponentInChildren<engine::TextLabel>(true)) text->SetText(label);
  auto* button = tab->GetComponentInChildren<engine::Button>(true);
  if (!button) return nullptr;
  Ref<ShopUIController> self(this);
  // The type is captured by value, since the parameter is gone by the time of a press. The sound
  // follows OpenShop, so pressing the tab already open still clicks though nothing is rebuilt.
  button->onClick.AddListener([self, type] {
    if (!self) return;
    self->OpenShop(type, false);
    if (self->audioManager) self->audioManager->PlaySfx("Button", TAB_SOUND_PITCH, false, 0.5f, 1.0f);
  });
  return button;
}

void ShopUIController::ShowTabLook() {
  auto look = [this](const Ref<engine::Button>& tab, ItemType type) {
    if (!tab) return;
    auto* image = tab->GetComponent<engine::Image>();
    if (!image) return;
    // Only the alpha tells the tabs apart: 1.0 for the selected one, 0.5 for the other. With no
    // active tab both look idle.
    image->SetColor(engine::Color{1, 1, 1, activeTab == type ? 1.0f : IDLE_TAB_ALPHA});
  };
  look(addedHatsTab, ItemType::Hat);
  look(addedSkinsTab, ItemType::Skin);
}

void ShopUIController::RebuildCells() {
  if (!itemGridContainer) return;
  // The children are listed before any goes, so the list is not changed while it is read.
  std::vector<Transform*> old = itemGridContainer->transform().children();
  for (Transform* cell : old) GetWorld().Destroy(&cell->gameObject());
  // The entries go with their cells, so CellOf cannot find an item of the tab just left.
  shopButtons.clear();
  // The old cells are gone by now, so having no selected tab leaves an empty grid.
  if (!activeTab || itemHolderTemplate.empty() || !shopManager) return;
  // Asked once per rebuild, so one answer holds for the whole grid. A rewarded item left out here
  // has no cell until a later rebuild finds an ad ready.
  const bool rewardedReady = adManager && adManager->IsRewardedReady();
  TemplateRef cellTemplate = GetWorld().GetService<engine::Resources>().LoadTemplate(itemHolderTemplate);
  for (ItemType type : ITEM_TYPES) {
    if (type != *activeTab) continue;
    for (const GameAvailableItem& entry : shopManager->GetAvailableItemsFor(type)) {
      if (entry.itemSource == ItemSource::Rewarded && !rewardedReady) continue;
      GameObject* cell = engine::Instantiate(GetWorld(), *cellTemplate, &itemGridContainer->transform());
      cell->SetName(ItemHolderController::CellName(ShopItem(entry.itemUID, entry.itemType)));
      auto* holder = cell->GetComponent<ItemHolderController>();
      if (!holder) continue;
      shopButtons[{entry.itemType, entry.itemUID}] = holder;
      holder->SetItemButton(entry);
    }
  }
}

// Null for an item of the other tab or one left out of the grid. It uses find, because indexing
// the map would add an empty entry for each miss.
ItemHolderController* ShopUIController::CellOf(const ShopItem& item) const {
  auto it = shopButtons.find({item.itemType, item.uid});
  return it == shopButtons.end() ? nullptr : it->second.Get();
}

void ShopUIController::CloseShop() {
  if (audioManager) audioManager->PlaySfx("Button", CLOSE_SOUND_PITCH);
  if (shopManager) {
    // Dropped before the object is destroyed, so the manager is not left pointing at a closed
    // screen.
    shopManager->activeUiController.Reset();
    if (shopManager->shopButton) shopManager->shopButton->SetActive(true);
  }
  GetWorld().Destroy(&gameObject());
}

// The item serves only as a key; what the cell shows is read afresh from the shop manager. An item
// without a cell is ignored, as the next rebuild reads the same data.
void ShopUIController::UpdateCell(const ShopItem& item) {
  ItemHolderController* cell = CellOf(item);
  if (!cell || !shopManager) return;
  if (const GameAvailableItem* info = shopManager->GetItemInfo(item)) cell->UpdateCellWith(*info);
}

void ShopUIController::TriggerCellNegativity(const ShopItem& item) {
  if (ItemHolderController* cell = CellOf(item)) cell->TriggerNegativity();
}

void ShopUIController::CountCoinsTo(int balance) {
  if (!shopCoinText) return;
  // The counter keeps the number it shows, so a count never depends on reading the label's
  // separators back.
  const int from = shownCoins_;
  // Stored before the count has run, so a call that interrupts another starts from the earlier
  // target: during 100 to 80, a call for 50 counts from 80.
  shownCoins_ = balance;
  Ref<engine::TextLabel> label = shopCoinText;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // An earlier count would go on writing to the same label, so it is stopped first. SetTarget
  // below ties the new tween to the label, which lets the next call find it here.
  tweens.KillTarget(*label);
  tweens
      .To<int>([from] { return from; },
               [label](int value) {
                 if (label) label->SetText(TransformExtensions::FormatNumber(value, 0));
               },
               balance, ShopManager::COUNTER_DURATION)
      .SetTarget(*label);
}

}  // namespace game
