/*
 * Plays whole shop sessions through a CosmeticsGame fixture and checks four views of each outcome:
 * the saved strings, the equipment worn, the cells on screen and the player object. A test that
 * looks at cells has to call OpenShop first, because the cells are looked up through the screen.
 * Taps run the flow through the interface, while direct calls on shop() reach it without a cell.
 * Some effects are checked only after Frame or Run has moved the world on, such as the replaced
 * hat leaving the head or the coin text settling.
 */
#include <gtest/gtest.h>

#include "CosmeticsGame.h"
#include "core/TransformExtensions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "ui/ItemHolderController.h"

namespace game::test {
namespace {

using CellState = ItemHolderController::CellState;

// Gives -1 when the player has no hat place at all, so a missing attachment point cannot pass for
// a bare head, which gives 0. A hat just taken off may still be counted until a frame has run, so
// the tests call Frame after a change of hat.
int HatsUnder(GameObject& player) {
  GameObject* place = TransformExtensions::FindObjectWithName(player.transform(), CharEquipment::HAT_PLACE_NAME);
  return place ? place->transform().childCount() : -1;
}

// Looks the cell up by type and uid together, since hat 0 and skin 0 share a uid. Null means that
// the open screen holds no such cell. The screen itself is dereferenced, so the shop must be open.
ItemHolderController* Cell(CosmeticsGame& game, ItemType type, int uid) {
  auto it = game.screen()->shopButtons.find({type, uid});
  return it == game.screen()->shopButtons.end() ? nullptr : it->second.Get();
}

// How many tweens carry the id (playing a playing tween changes nothing).
int Tweening(CosmeticsGame& game, const char* id) { return game.world().GetService<engine::TweenService>().PlayId(id); }

// The player must have a "Torso" object with a mesh renderer, as neither lookup is checked.
Color TorsoColour(GameObject& player) {
  GameObject* torso = TransformExtensions::FindObjectWithName(player.transform(), "Torso");
  return torso->GetComponent<engine::MeshRenderer>()->color();
}

TEST(Shop, FirstStartOwnsAndWearsTheBasicItems) {
  CosmeticsGame game;
  // Each saved entry is the uid, a dash and the type, with 0 for hats and 1 for skins. So
  // "0-0,0-1" reads as hat 0 and skin 0.
  EXPECT_EQ(game.save->GetString(PlayerPreferences::ITEMS), "0-0,0-1");
  EXPECT_EQ(game.save->GetString(PlayerPreferences::ACTIVE_ITEMS), "0-0,0-1");
  // An assertion rather than an expectation, because the lines after it dereference the equipment.
  ASSERT_NE(game.equipment(), nullptr);
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(0, ItemType::Hat)));
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(0, ItemType::Skin)));
  // Types are compared first: the worn skin 0 is not a hat 0... and a hat 1 is not worn.
  EXPECT_FALSE(game.equipment()->IsWearingItem(ShopItem(1, ItemType::Hat)));
  EXPECT_EQ(HatsUnder(*game.gameplay()->player), 1);
  ASSERT_TRUE(game.shop()->shopButton);
  EXPECT_TRUE(game.shop()->shopButton->activeInHierarchy());
  // The first hat on sale for coins that is not owned is the item to earn.
  EXPECT_EQ(game.save->GetString(PlayerPreferences::UNLOCK_ITEM), "1-0");
}

// Ties each catalogue hat's price to its quality, then pins two of those prices to fixed numbers.
// Without the fixed numbers, a wrong price table would still agree with itself.
TEST(Shop, PricesFollowTheQuality) {
  CosmeticsGame game;
  for (const auto& entry : game.shop()->availableHatItems) {
    EXPECT_EQ(entry.itemType, ItemType::Hat);
    EXPECT_EQ(entry.itemPrice, ShopManager::PriceOf(entry.itemQuality));
  }
  EXPECT_EQ(ShopManager::PriceOf(ItemQuality::Legendary), 10000);
  EXPECT_EQ(ShopManager::PriceOf(ItemQuality::Common), 2000);
  EXPECT_GE(game.shop()->availableHatItems.size(), 8u);
  EXPECT_GE(game.shop()->availableSkinItems.size(), 8u);
}

// The uneven coin amount makes the thousands separator visible in the coin text.
TEST(Shop, OpensOnHatsAndSwitchesTabs) {
  CosmeticsGame game(nullptr, 12345);
  game.OpenShop();
  ASSERT_NE(game.screen(), nullptr);
  EXPECT_EQ(game.screen()->activeTab, ItemType::Hat);
  EXPECT_FALSE(game.shop()->shopButton->activeSelf());
  EXPECT_EQ(game.screen()->shopCoinText->text(), "12,345");
  // Rewarded items have no cell while no advertisement is ready.
  EXPECT_EQ(Cell(game, ItemType::Hat, 7), nullptr);
  EXPECT_NE(Cell(game, ItemType::Hat, 6), nullptr);

  // The address is kept so that the same tab tapped again can be told from a rebuild: a rebuilt
  // list would hold new cell objects.
  ItemHolderController* hat0 = Cell(game, ItemType::Hat, 0);
  EXPECT_EQ(game.Tap(ShopUIController::HATS_TAB_NAME), "");
  EXPECT_EQ(Cell(game, ItemType::Hat, 0), hat0);  // the same tab again rebuilds nothing
  EXPECT_EQ(game.Tap(ShopUIController::SKINS_TAB_NAME), "");
  EXPECT_EQ(game.screen()->activeTab, ItemType::Skin);
  // Only the active tab has cells, so a hat cell pointer taken earlier must not be used after the
  // switch to skins.
  EXPECT_EQ(Cell(game, ItemType::Hat, 0), nullptr);
  ASSERT_NE(Cell(game, ItemType::Skin, 0), nullptr);
  EXPECT_EQ(Cell(game, ItemType::Skin, 0)->state(), CellState::Worn);

  EXPECT_EQ(game.Tap("ShopCloseButton"), "");
  // The screen is expected to be gone once a frame has run after the tap, not within the tap
  // itself.
  game.Frame();
  EXPECT_EQ(game.screen(), nullptr);
  EXPECT_TRUE(game.shop()->shopButton->activeSelf());
}

TEST(Shop, CellsShowTheirStates) {
  CosmeticsGame game;
  game.OpenShop();
  ItemHolderController* worn = Cell(game, ItemType::Hat, 0);
  ItemHolderController* rare = Cell(game, ItemType::Hat, 2);
  ASSERT_TRUE(worn && rare);
  EXPECT_EQ(worn->state(), CellState::Worn);
  EXPECT_EQ(worn->priceTextMesh->text(), "Using");
  EXPECT_FALSE(worn->collectibleIcon->gameObject().activeSelf());
  EXPECT_EQ(rare->state(), CellState::Price);
  EXPECT_EQ(rare->priceTextMesh->text(), "4,000");
  EXPECT_EQ(rare->priceTextMesh->color(), game.shop()->priceTextColor);
  EXPECT_EQ(rare->bgOutline->color(), game.shop()->lockedItemColor);
  EXPECT_EQ(rare->itemIcon->sprite, game.shop()->lockedItemSprite);
  EXPECT_EQ(rare->qualityTextMesh->text(), "???");
  EXPECT_TRUE(rare->collectibleIcon->gameObject().activeSelf());
  // A locked legendary item never shows the legendary effect.
  EXPECT_FALSE(Cell(game, ItemType::Hat, 6)->legendVfx->activeSelf());
  // Asking for a cell the screen does not show changes nothing.
  game.gui()->UpdateSingleShopCell(ShopItem(7, ItemType::Hat));
}

// One starting balance and whether it is enough for the epic hat, which costs 6000.
struct Purchase {
  int coins;
  bool bought;
};

class Buying : public ::testing::TestWithParam<Purchase> {};

// Runs the same tap for both outcomes. A refusal must leave coins, saved items and the worn hat as
// they were and start the error tween; a purchase must change all of them together.
TEST_P(Buying, AnEpicHatForItsPrice) {
  const Purchase p = GetParam();
  CosmeticsGame game(nullptr, p.coins);
  game.OpenShop();
  EXPECT_EQ(game.Tap(ItemHolderController::CellName(ShopItem(4, ItemType::Hat))), "");
  // Looked up after the tap, so the checks read the cell that is on screen once the purchase or
  // refusal is done.
  ItemHolderController* epic = Cell(game, ItemType::Hat, 4);
  if (!p.bought) {
    EXPECT_EQ(game.prefs().coins(), p.coins);
    EXPECT_EQ(game.save->GetString(PlayerPreferences::ITEMS), "0-0,0-1");
    EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(0, ItemType::Hat)));
    EXPECT_EQ(epic->state(), CellState::Price);
    EXPECT_EQ(Tweening(game, ItemHolderController::ERROR_TWEEN_ID), 1);
    return;
  }
  // A balance of 16500 leaves 10500, and one of exactly 6000 leaves 0.
  EXPECT_EQ(game.prefs().coins(), p.coins - 6000);
  EXPECT_EQ(game.save->GetString(PlayerPreferences::ITEMS), "0-0,0-1,4-0");
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(4, ItemType::Hat)));
  // The new hat takes the old hat's place in the worn list, so the skin entry stays second, while
  // the list of owned items grows at its end.
  EXPECT_EQ(game.save->GetString(PlayerPreferences::ACTIVE_ITEMS), "4-0,0-1");
  EXPECT_EQ(epic->state(), CellState::Worn);
  EXPECT_EQ(Cell(game, ItemType::Hat, 0)->state(), CellState::Owned);
  // The hat it replaced is gone: one hat on the head.
  game.Frame();
  EXPECT_EQ(HatsUnder(*game.gameplay()->player), 1);
  // Gives the coin text time to reach the new balance; the stored coins above are already right
  // straight after the tap.
  game.Run(1.1f);
  EXPECT_EQ(game.screen()->shopCoinText->text(), TransformExtensions::FormatNumber(p.coins - 6000, 0));
}

// The first two values sit on either side of the price: 5999 is one coin short and 6000 just
// enough. The balance becomes part of the test name, and gtest needs those names to be unique, so
// no balance may appear twice.
INSTANTIATE_TEST_SUITE_P(Coins, Buying, ::testing::Values(Purchase{5999, false}, Purchase{6000, true}, Purchase{16500, true}),
                         [](const auto& info) { return "With" + std::to_string(info.param.coins); });

// The second refusal comes 0.3 seconds into the first shake. One tween must then be running, not
// two, and 0.8 seconds later none.
TEST(Shop, TwoRefusalsInARowFinishTheFirstShake) {
  CosmeticsGame game(nullptr, 10);
  game.OpenShop();
  const std::string cell = ItemHolderController::CellName(ShopItem(6, ItemType::Hat));
  game.Tap(cell);
  game.Run(0.3f);
  game.Tap(cell);
  EXPECT_EQ(Tweening(game, ItemHolderController::ERROR_TWEEN_ID), 1);
  game.Run(0.8f);
  EXPECT_EQ(Tweening(game, ItemHolderController::ERROR_TWEEN_ID), 0);
  // A second shake that took the tilted angle of the first as its rest position would leave the
  // cell crooked, so the angle must be back at zero.
  EXPECT_NEAR(Cell(game, ItemType::Hat, 6)->transform().localEulerAngles().z, 0.0f, 0.01f);
}

// Hat 3 takes 4000 of the 20000 coins. Going back to hat 0, which is already owned, costs nothing,
// so 16000 remain.
TEST(Shop, PressingAnOwnedItemWearsItAndRefreshesBothCells) {
  CosmeticsGame game(nullptr, 20000);
  game.OpenShop();
  game.Tap(ItemHolderController::CellName(ShopItem(3, ItemType::Hat)));
  game.Tap(ItemHolderController::CellName(ShopItem(0, ItemType::Hat)));
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(0, ItemType::Hat)));
  EXPECT_EQ(Cell(game, ItemType::Hat, 0)->state(), CellState::Worn);
  EXPECT_EQ(Cell(game, ItemType::Hat, 3)->state(), CellState::Owned);
  EXPECT_EQ(game.prefs().coins(), 16000);
  game.Frame();
  EXPECT_EQ(HatsUnder(*game.gameplay()->player), 1);
}

TEST(Shop, ASkinRecoloursOnlyTheBody) {
  CosmeticsGame game(nullptr, 4000);
  GameObject& player = *game.gameplay()->player;
  // Read before any skin is tapped, so the last checks can compare against the colour the body
  // started with.
  const Color basic = TorsoColour(player);
  game.OpenShop();
  game.Tap(ShopUIController::SKINS_TAB_NAME);
  game.Tap(ItemHolderController::CellName(ShopItem(2, ItemType::Skin)));
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(2, ItemType::Skin)));
  EXPECT_NE(TorsoColour(player), basic);
  EXPECT_EQ(HatsUnder(player), 1);
  // The basic skin again gives the body its first colours back.
  game.Tap(ItemHolderController::CellName(ShopItem(0, ItemType::Skin)));
  EXPECT_EQ(TorsoColour(player), basic);
  EXPECT_EQ(game.save->GetString(PlayerPreferences::ACTIVE_ITEMS), "0-0,0-1");
}

// Both games share one in-memory store, which stands in for the save kept between two runs of the
// program.
TEST(Shop, OwnedAndWornItemsSurviveARestart) {
  auto save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  {
    CosmeticsGame game(save, 8000);
    game.OpenShop();
    game.Tap(ItemHolderController::CellName(ShopItem(5, ItemType::Hat)));
    game.Tap(ShopUIController::SKINS_TAB_NAME);
    game.Tap(ItemHolderController::CellName(ShopItem(1, ItemType::Skin)));
  }
  // Built after the inner block has destroyed the first game, and without a coin amount, so the
  // balance of 0 comes from the store: the two purchases used up all 8000.
  CosmeticsGame again(save);
  EXPECT_EQ(again.prefs().coins(), 0);
  EXPECT_TRUE(again.equipment()->IsWearingItem(ShopItem(5, ItemType::Hat)));
  EXPECT_TRUE(again.equipment()->IsWearingItem(ShopItem(1, ItemType::Skin)));
  EXPECT_TRUE(again.shop()->GetItemInfo(ShopItem(5, ItemType::Hat))->itemUnlocked);
  // Guards against a load that simply unlocks everything.
  EXPECT_FALSE(again.shop()->GetItemInfo(ShopItem(2, ItemType::Hat))->itemUnlocked);
  EXPECT_EQ(HatsUnder(*again.gameplay()->player), 1);
}

// The store is filled before the game is built, since the lists are read at start. "x-y" has no
// numbers in it, while "99-0" is well formed but names no catalogue item. One bad entry must not
// cost the player the valid skin beside it.
TEST(Shop, ADamagedWornListFallsBackToWhatIsValid) {
  auto save = std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  save->SetString(PlayerPreferences::ITEMS, "0-0,0-1,x-y,99-0");
  save->SetString(PlayerPreferences::ACTIVE_ITEMS, "99-0,0-1");
  CosmeticsGame game(save);
  // A hat the catalogue does not have is not worn; nothing breaks.
  EXPECT_FALSE(game.equipment()->GetEquippedItemFor(ItemType::Hat));
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(0, ItemType::Skin)));
}

TEST(Shop, ARewardedItemIsGrantedAtOnceWithoutEndingALevel) {
  CosmeticsGame game;
  const UIState before = game.gui()->guiActiveState;
  // Called on the shop directly, because a rewarded item has no cell to tap while no advertisement
  // is ready.
  game.shop()->ShopItemClicked(ShopItem(7, ItemType::Hat));
  EXPECT_TRUE(game.shop()->GetItemInfo(ShopItem(7, ItemType::Hat))->itemUnlocked);
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(7, ItemType::Hat)));
  // Both the reward context and the pending item must be cleared, or a later reward could be taken
  // for this one.
  EXPECT_EQ(game.ads()->currentRewardedContext, RewardedContext::None);
  EXPECT_FALSE(game.ads()->currentShopItem);
  EXPECT_EQ(game.gui()->guiActiveState, before);
  // Leaves time for an end-of-level screen that might open with a delay.
  game.Run(0.5f);
  EXPECT_EQ(game.gui()->endLevelUi, nullptr);
}

// The second call differs in its flag, yet the saved list must still hold "3-1" once.
TEST(Shop, AnItemGotTwiceIsOwnedOnce) {
  CosmeticsGame game;
  game.shop()->ItemBought(ShopItem(3, ItemType::Skin), false);
  game.shop()->ItemBought(ShopItem(3, ItemType::Skin), true);
  EXPECT_EQ(game.save->GetString(PlayerPreferences::ITEMS), "0-0,0-1,3-1");
}

}  // namespace
}  // namespace game::test
