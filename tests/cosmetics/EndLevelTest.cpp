/*
 * Plays through the end-level screen in a full game: won, lost, with an item to claim, and with
 * nothing on offer. Each test puts the interface into an end state, runs long enough for the
 * screen to appear, then taps a button or lets the countdown run out. The screen closes on its own
 * flow back to the main menu, and the coins, level, lose count and unlock progress are read after
 * that. The running times matter, since buttons appear in stages.
 */
#include <gtest/gtest.h>

#include "CosmeticsGame.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "ui/EndLevelUIController.h"
#include "ui/LevelEndFlow.h"

namespace game::test {
namespace {

// Null while the interface has no end screen, so callers look it up after some frames and assert
// on it.
EndLevelUIController* EndScreenOf(CosmeticsGame& game) {
  return game.gui()->endLevelUi ? game.gui()->endLevelUi->GetComponent<EndLevelUIController>() : nullptr;
}

// A missing label gives a visible placeholder, so the comparison fails with a readable text
// instead of a null access.
std::string Text(const Ref<engine::TextLabel>& label) { return label ? label->text() : "(none)"; }

// Ends the level through the screen's own flow and waits for the store to come back.
void WaitForMainMenu(CosmeticsGame& game) {
  // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
  ASSERT_TRUE(game.RunUntil(3.0f, [&] { return game.gui()->guiActiveState == UIState::MainMenu; }));
  // The screen is gone from here on, so a screen pointer taken earlier must not be used after this
  // call.
  EXPECT_EQ(game.gui()->endLevelUi, nullptr);
  // The player may be absent for a moment after the menu returns, so the wait lasts until the
  // reference is valid again.
  ASSERT_TRUE(game.RunUntil(0.5f, [&] { return game.gameplay()->player.IsValid(); }));
}

TEST(EndLevel, AWonLevelOffersTheSliderAndMultipliesTheCoins) {
  CosmeticsGame game(nullptr, 1000);
  game.gameplay()->numCoins = 120;
  ShowLevelEnd(*game.gui(), true, 120, 1.0f);
  EXPECT_EQ(game.gui()->guiActiveState, UIState::SuccessLevel);
  EXPECT_EQ(game.gameplay()->gameState, GameState::WinStage);
  game.Run(0.6f);
  EndLevelUIController* screen = EndScreenOf(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Text(screen->titleText), "SUCCESS");
  EXPECT_TRUE(screen->IsSliderShown());
  EXPECT_TRUE(screen->fillingRewardParent->activeSelf());
  EXPECT_EQ(Text(screen->greenMultiplierText), "x5");
  EXPECT_EQ(Text(screen->yellowMultiplierText1), "x3");
  EXPECT_EQ(Text(screen->redMultiplierText2), "x2");
  // The offer is the level's coins times the zone's multiplier: 120 x 5 = 600 in green, 120 x 3 =
  // 360 in yellow, 120 x 2 = 240 in red.
  EXPECT_FLOAT_EQ(screen->OfferAt(0.5f), 600.0f);
  EXPECT_FLOAT_EQ(screen->OfferAt(0.25f), 360.0f);  // a shared bound belongs to the later zone
  EXPECT_FLOAT_EQ(screen->OfferAt(0.45f), 600.0f);
  EXPECT_FLOAT_EQ(screen->OfferAt(0.1f), 240.0f);

  // Waits for the moving slider to reach green and taps with no frame in between, so the zone
  // cannot change before the press.
  ASSERT_TRUE(game.RunUntil(2.0f, [&] { return screen->rewardSliderActiveArea == screen->sliderGreen; }));
  EXPECT_EQ(Text(screen->winRewardedButtonText), "600");
  EXPECT_EQ(game.Tap("RewardedButton"), "");
  // Four times the play's coins on top of what the play brought in.
  EXPECT_EQ(game.prefs().coins(), 1000 + 480);
  EXPECT_FLOAT_EQ(game.gui()->extraMultiplierAmount, 5.0f);
  game.Run(1.5f);
  EXPECT_EQ(game.gui()->guiActiveState, UIState::SuccessLevel);  // the coins fly for 1.8 s first
  WaitForMainMenu(game);
  EXPECT_EQ(game.prefs().GetLevel(), 2);
  EXPECT_EQ(game.ads()->currentUnlockProgress, 20);
  EXPECT_EQ(game.gameplay()->gameState, GameState::MainMenu);
}

TEST(EndLevel, TheLevelMultiplierScalesEveryLabel) {
  CosmeticsGame game;
  ShowLevelEnd(*game.gui(), true, 100, 1.5f);
  game.Run(0.6f);
  EndLevelUIController* screen = EndScreenOf(game);
  ASSERT_NE(screen, nullptr);
  // Each zone's base is scaled by 1.5: 2 becomes 3, 3 becomes 4.5 and 5 becomes 7.5. Whole results
  // are written without a decimal.
  EXPECT_EQ(Text(screen->redMultiplierText1), "x3");
  EXPECT_EQ(Text(screen->yellowMultiplierText2), "x4.5");
  EXPECT_EQ(Text(screen->greenMultiplierText), "x7.5");
  EXPECT_EQ(Text(screen->winInterstitialMultipText), "x1.5");
  // The plain button pays the level multiplier alone: 100 x 1.5 = 150.
  EXPECT_EQ(Text(screen->winInterstitialButtonText), "150");
}

TEST(EndLevel, ALostLevelEndsByItselfAfterItsCountdown) {
  CosmeticsGame game;
  ShowLevelEnd(*game.gui(), false, 10, 1.0f);
  EXPECT_EQ(game.gui()->guiActiveState, UIState::FailLevel);
  game.Run(0.6f);
  EndLevelUIController* screen = EndScreenOf(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Text(screen->titleText), "TRY AGAIN");
  EXPECT_EQ(Text(screen->loseRewardedButtonText), "SKIP LEVEL?");
  EXPECT_EQ(Text(screen->loseInterstitialButtonText), "RETRY");
  EXPECT_FALSE(screen->IsSliderShown());
  // 9.6 s after the loss the screen must still be up. One more second and the helper's wait then
  // cover the end of the countdown, with no button pressed.
  game.Run(9.0f);
  EXPECT_EQ(game.gui()->guiActiveState, UIState::FailLevel);
  game.Run(1.0f);
  WaitForMainMenu(game);
  EXPECT_EQ(game.prefs().GetLoseCount(), 1);
  // A loss raises the lose count but leaves both the level and the unlock progress where they
  // were.
  EXPECT_EQ(game.prefs().GetLevel(), 1);
  EXPECT_EQ(game.ads()->currentUnlockProgress, 0);
}

TEST(EndLevel, AFullFillIsClaimedAndTheNextItemStartsAtZero) {
  CosmeticsGame game;
  // One win adds 20, so starting from 80 this level fills the bar to 100 and unlocks the item.
  game.ads()->currentUnlockProgress = 80;
  ShowLevelEnd(*game.gui(), true, 30, 1.0f);
  game.Run(0.6f);
  EndLevelUIController* screen = EndScreenOf(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->fillItemUnlocked);
  EXPECT_FALSE(screen->IsSliderShown());
  // The claim button stays hidden while the fill plays; it is there by 3.2 s, after the next run.
  EXPECT_FALSE(screen->rewardedButton->gameObject().activeSelf());
  game.Run(2.6f);
  EXPECT_TRUE(screen->fillRewardedButtonParent->activeSelf());
  EXPECT_TRUE(screen->rewardedButton->gameObject().activeSelf());
  EXPECT_NE(Text(screen->fillPercentageText).find("100\nBeanie"), std::string::npos);
  game.Run(1.0f);
  EXPECT_EQ(game.Tap("RewardedButton"), "");
  // Claiming both unlocks the hat and puts it on the player.
  EXPECT_TRUE(game.shop()->GetItemInfo(ShopItem(1, ItemType::Hat))->itemUnlocked);
  EXPECT_TRUE(game.equipment()->IsWearingItem(ShopItem(1, ItemType::Hat)));
  EXPECT_EQ(game.save->GetString(PlayerPreferences::UNLOCK_ITEM), "2-0");
  WaitForMainMenu(game);
  // A claim is a won level that does not count towards the next item.
  EXPECT_EQ(game.ads()->currentUnlockProgress, 0);
  EXPECT_EQ(game.prefs().GetLevel(), 2);
}

TEST(EndLevel, AFullFillGivenUpMovesOnToTheNextItem) {
  CosmeticsGame game;
  game.ads()->currentUnlockProgress = 80;
  ShowLevelEnd(*game.gui(), true, 30, 1.0f);
  game.Run(4.0f);
  EndLevelUIController* screen = EndScreenOf(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(game.Tap("InterstitialButton"), "");
  // Giving the item up leaves it locked, yet the saved next item moves on just as it does after a
  // claim.
  EXPECT_FALSE(game.shop()->GetItemInfo(ShopItem(1, ItemType::Hat))->itemUnlocked);
  EXPECT_EQ(game.save->GetString(PlayerPreferences::UNLOCK_ITEM), "2-0");
  WaitForMainMenu(game);
  // Unlike a claim, this win counts towards the next item, so the progress is 20 and not 0.
  EXPECT_EQ(game.ads()->currentUnlockProgress, 20);
}

TEST(EndLevel, AWonScreenWithNothingToOfferStillHasAWayOut) {
  CosmeticsGame game;
  // Sets the state directly instead of going through ShowLevelEnd, so that a won screen can be
  // shown with both closing flags off.
  game.gui()->SetUIState(UIState::SuccessLevel, false, 40, 1.0f, "SKIP LEVEL?", "RETRY", false, false);
  game.Run(0.6f);
  EndLevelUIController* screen = EndScreenOf(game);
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->interstitialButton->gameObject().activeSelf());
  game.Run(3.0f);
  // Checks the whole chain of parents, since an active button under an inactive parent would not
  // be visible.
  EXPECT_TRUE(screen->interstitialButton->gameObject().activeInHierarchy());
  EXPECT_EQ(game.Tap("InterstitialButton"), "");
  WaitForMainMenu(game);
  EXPECT_EQ(game.prefs().GetLevel(), 2);
}

TEST(EndLevel, ThePlainButtonOnAWonLevelCountsNothingExtraAtMultiplierOne) {
  CosmeticsGame game(nullptr, 500);
  game.gameplay()->numCoins = 120;
  ShowLevelEnd(*game.gui(), true, 120, 1.0f);
  // Long enough for the plain button to have appeared before it is tapped.
  game.Run(3.6f);
  EXPECT_EQ(game.Tap("InterstitialButton"), "");
  WaitForMainMenu(game);
  // The extra is 120 x (1 - 1) = 0, so the saved 500 stays as it was.
  EXPECT_EQ(game.prefs().coins(), 500);
  EXPECT_EQ(game.ads()->currentUnlockProgress, 20);
  // The buttons are locked for 3 s after a press; the screen is long gone by then.
  game.Run(3.5f);
}

}  // namespace
}  // namespace game::test
