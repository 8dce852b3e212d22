/*
 * Drives the pop-up, progress ring, transition and safe-area widgets in a simulated GUI world and
 * checks what they show, which callbacks they run and what they leave behind. Each test builds its
 * own world and moves time with Frame and Run. Many runs stop just before or just after an
 * expected end, so a changed duration in a widget means changing the run lengths here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/ui/GuiWorld.h"
#include "ui/PopUpController.h"
#include "ui/ProgressController.h"
#include "ui/UISafeArea.h"
#include "ui/UITransition.h"

// The purchase pop-up and the small widgets around it: the progress ring, the transition
// overlay and the safe-area keeper.
namespace game::test {
namespace {

// Opens the pop-up with fixed texts and a price of 1500, so the tests differ only in the two
// actions. Returns the controller found under the active pop-up, or null when none is active.
PopUpController* OpenPopUp(GuiWorld& w, std::function<void()> yes, std::function<void()> no = {}) {
  w.gui->PopUp("Worker", "Hire worker?", "Workers organizes shelves", 1500, std::move(yes), std::move(no), "OK",
               "Later", "Gain");
  return w.gui->activePopUp ? w.gui->activePopUp->GetComponentInChildren<PopUpController>() : nullptr;
}

TEST(PurchasePopUp, ShowsItsTextsAndGivesBackTheStatesItFound) {
  GuiWorld w;
  w.Frame();
  ASSERT_EQ(w.gui->guiActiveState, UIState::MainMenu);
  // The game state is set by hand, so the test knows which value must come back after closing.
  w.gameplay->gameState = GameState::MainMenu;
  int yes = 0;
  PopUpController* popUp = OpenPopUp(w, [&] { ++yes; });
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(popUp->upperTitle->text(), "Worker");
  EXPECT_EQ(popUp->header->text(), "Hire worker?");
  EXPECT_EQ(popUp->infoText->text(), "Workers organizes shelves");
  EXPECT_EQ(popUp->priceText->text(), "1500");  // no separators
  EXPECT_EQ(popUp->positiveButtonText->text(), "OK");
  EXPECT_EQ(popUp->negativeButtonText->text(), "Later");
  w.Run(0.3f);
  EXPECT_EQ(w.gui->guiActiveState, UIState::LevelMenu);
  EXPECT_EQ(w.gameplay->gameState, GameState::LevelMenu);
  EXPECT_FLOAT_EQ(popUp->transform().localScale().x, 1.0f);  // opened from 0.75

  // "OK" runs the action and leaves the dialog to it; "Later" closes it.
  popUp->positiveButton->Press();
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(w.gui->activePopUp);
  popUp->negativeButton->Press();
  w.Frame();
  EXPECT_FALSE(w.gui->activePopUp);
  EXPECT_EQ(w.gui->guiActiveState, UIState::MainMenu);
  EXPECT_EQ(w.gameplay->gameState, GameState::MainMenu);
}

TEST(PurchasePopUp, AnUpdateReplacesTheActionsWithoutOpeningAgain) {
  GuiWorld w;
  w.Frame();
  std::vector<std::string> ran;
  PopUpController* popUp = OpenPopUp(w, [&] { ran.push_back("first"); });
  w.Run(0.3f);
  PopUpController* again = OpenPopUp(w, [&] { ran.push_back("second"); }, [&] { ran.push_back("no"); });
  EXPECT_EQ(again, popUp);
  EXPECT_FLOAT_EQ(popUp->transform().localScale().x, 1.0f);  // no second opening animation
  // An open pop-up holds the GUI in LevelMenu. Saving the state again on the second call would
  // store that value, and closing would then return there instead of to MainMenu.
  EXPECT_EQ(popUp->previousUiState, UIState::MainMenu);      // the states of the first opening
  popUp->positiveButton->Press();
  // Closing through the GUI runs the "no" action too; "first" must be missing because the second
  // call replaced it.
  w.gui->PopUpClose();
  EXPECT_EQ(ran, (std::vector<std::string>{"second", "no"}));
  w.Frame();
  EXPECT_EQ(w.gui->guiActiveState, UIState::MainMenu);
}

TEST(PurchasePopUp, AClosingInTheFrameThatCreatedItStillRestoresTheStates) {
  GuiWorld w;
  w.Frame();
  w.gui->UIStateOverride(UIState::InGame, GameState::InGame);
  OpenPopUp(w, [] {});
  // Keep frames out of the gap between opening and closing: with one, this would become the
  // ordinary closing that the first test covers.
  w.gui->PopUpClose();
  w.Frame();
  EXPECT_EQ(w.gui->guiActiveState, UIState::InGame);
  EXPECT_EQ(w.gameplay->gameState, GameState::InGame);
}

// A ring under a holder, as the player's template has it.
struct RingWorld : GuiWorld {
  RingWorld() {
    GameObject* holder = world.CreateObject("ProgressRing");
    GameObject* ring = world.CreateObject("Ring", &holder->transform());
    auto* sprite = ring->AddComponent<engine::SpriteRenderer>();
    sprite->SetSharedMaterial(resources().LoadMaterial("Materials/ProgressRing"));
    progress = holder->AddComponent<ProgressController>();
    // The renderer is linked before the first frame runs; after that frame the tests expect a
    // hidden ring.
    progress->spriteRenderer = sprite;
    Frame();
  }
  ProgressController* progress = nullptr;
};

TEST(ProgressRing, OnePassEmptiesTheRingAndHidesIt) {
  RingWorld w;
  EXPECT_FALSE(w.progress->IsShown());
  int done = 0;
  w.progress->StartProgress(2, 360, 0, [&] { ++done; });
  w.Frame();
  EXPECT_TRUE(w.progress->IsShown());
  w.Run(1.0f);
  // Half of a 2 s pass from 360 to 0 leaves 180 degrees. The arc loses 180 degrees a second, so
  // the tolerance of 6 allows for about 1/30 s of frame steps.
  EXPECT_NEAR(w.progress->Arc(), 180.0f, 6.0f);
  w.Run(1.05f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(w.progress->IsShown());
  EXPECT_FLOAT_EQ(w.progress->Arc(), 360.0f);
  // Ending a hidden ring does nothing.
  w.progress->EndProgress();
  EXPECT_FALSE(w.progress->IsShown());
}

TEST(ProgressRing, EndingShrinksItAwayAndARestartIsNotHiddenByThePassBefore) {
  RingWorld w;
  w.progress->StartProgress(2);
  w.Run(1.0f);
  w.progress->EndProgress();
  // Ending refills the arc at once while the ring is still visible; 0.3 s later it is gone.
  EXPECT_FLOAT_EQ(w.progress->Arc(), 360.0f);
  EXPECT_TRUE(w.progress->IsShown());
  w.Run(0.3f);
  EXPECT_FALSE(w.progress->IsShown());

  // A storage starts its next charge while the ring still runs the last one.
  w.progress->StartProgress(0.6f);
  w.Run(0.5f);
  // The restart comes 0.5 s into a 0.6 s pass. After another 0.3 s the old pass is over while the
  // new one is only half done, so a hide left over from the old pass would show here. The last 0.4
  // s brings the new pass to 0.7 s, past its own end.
  w.progress->StartProgress(0.6f);
  w.Run(0.3f);  // past the end of the first pass
  EXPECT_TRUE(w.progress->IsShown());
  EXPECT_LT(w.progress->Arc(), 360.0f);
  w.Run(0.4f);
  EXPECT_FALSE(w.progress->IsShown());
}

TEST(Transition, RunsItsCallbackOnceAndRemovesItself) {
  GuiWorld w;
  w.Frame();
  GameObject* overlay = w.world.CreateObject("Overlay");
  for (const char* name : {"A", "B", "C"}) {
    GameObject* image = w.world.CreateObject(name, &overlay->transform());
    image->AddComponent<engine::RectTransform>();
    image->AddComponent<engine::Image>();
  }
  GameObject* header = w.world.CreateObject("Header", &overlay->transform());
  GameObject* middle = w.world.CreateObject("Middle", &overlay->transform());
  auto* transition = overlay->AddComponent<UITransition>();
  transition->headerText = header->AddComponent<engine::TextLabel>();
  transition->middleText = middle->AddComponent<engine::TextLabel>();
  // This reference reads as false once the overlay is destroyed, so the raw pointer need not be
  // touched afterwards.
  Ref<GameObject> alive = overlay;
  int calls = 0;
  transition->TransitionStart(w.canvas->transform(), 4, [&] { ++calls; }, std::nullopt, std::nullopt);
  EXPECT_EQ(transition->headerText->text(), "LEVEL COMPLETED");
  EXPECT_EQ(transition->middleText->text(), "Traveling to Next Island...");
  w.Run(0.45f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(alive);
  // It holds for 2 s, zooms out for 0.4 s and goes 0.1 s after: 2.5 s after the intro.
  w.Run(2.3f);
  EXPECT_TRUE(alive);
  // Counted from the start, the two checks fall at 2.75 s and 3.05 s, so the removal has to happen
  // between them.
  w.Run(0.3f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(alive);
}

TEST(SafeArea, TheSafeAreaChildCoversTheSafeAreaAndFollowsItsChanges) {
  GuiWorld w;
  GameObject* root = w.world.CreateObject("Canvas2");
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::RectTransform>();
  GameObject* area = w.world.CreateObject("SafeArea", &root->transform());
  auto* rect = area->AddComponent<engine::RectTransform>();
  w.world.inputQueue().SetScreen({1080, 2340}, {0, 0, 1080, 2240});
  // The screen is queued and a frame run before the component is added, so the anchors can be
  // checked right after it.
  w.Frame();
  root->AddComponent<UISafeArea>();
  EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.0f);
  EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.0f);
  EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
  // Anchors are fractions of the screen: 100 of 2340 pixels are cut off at the top, which leaves
  // 2240 / 2340, about 0.957.
  EXPECT_FLOAT_EQ(rect->anchorMax().y, 2240.0f / 2340.0f);

  int raised = 0;
  SafeAreaWatch::Of(w.world).OnResolutionOrOrientationChanged.AddListener([&] { ++raised; });
  w.world.inputQueue().SetScreen({1080, 2340}, {0, 100, 1080, 2140});
  w.Run(0.05f);
  EXPECT_FLOAT_EQ(rect->anchorMin().y, 100.0f / 2340.0f);
  EXPECT_EQ(raised, 0);  // the same screen, only a new notch
  w.world.inputQueue().SetScreen({2340, 1080}, {0, 0, 2340, 1080});
  w.Run(0.05f);
  EXPECT_EQ(raised, 1);
  EXPECT_FLOAT_EQ(rect->anchorMax().y, 1.0f);
}

}  // namespace
}  // namespace game::test
