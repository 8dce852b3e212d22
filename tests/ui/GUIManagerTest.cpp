/*
 * These tests drive the UI manager of a real canvas template through a GuiWorld and read the
 * results back from labels, images, saved preferences and the other managers. The world's
 * constructor runs no frame, so a test that needs other settings, such as the game type, changes
 * them before its first Frame(). After that each test calls the UI or queues input, runs a stated
 * time in frames of 1/60 second, and checks what is visible. Many checks come in pairs just before
 * and just after an effect is due, so their run times are tied to the UI's own delays.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GuiWorld.h"
#include "platform/audio/AudioMixer.h"
#include "platform/haptics/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

using namespace game;
using namespace game::test;

namespace {

// Looks at direct children of the UI manager only. The counter's own icon has the same name but
// sits deeper in the canvas, so it is not counted.
int FlyingCoins(const GUIManager& gui) {
  int n = 0;
  for (Transform* child : gui.transform().children()) n += child->gameObject().name() == "CollectibleIcon" ? 1 : 0;
  return n;
}

}  // namespace

TEST(GuiStartUp, MainMenuShowsTheHintTheStoredBalanceAndTheSavedSoundState) {
  // The save is filled before the managers and the canvas are created, so they start from these
  // values.
  GuiWorld w({.coins = 250, .level = 1, .soundMuted = true});
  w.Frame();
  EXPECT_EQ(w.gui->guiActiveState, UIState::MainMenu);
  EXPECT_TRUE(w.Find("ControllerSection")->activeSelf());
  EXPECT_TRUE(w.Find("CollectibleSection")->activeSelf());
  EXPECT_FALSE(w.Find("CurrentLevelProgress")->activeSelf());
  EXPECT_EQ(w.LabelOf("CollectibleText")->text(), "250");

  ASSERT_TRUE(w.gui->muteButton);
  EXPECT_FALSE(w.gui->isAudioOn);
  EXPECT_FALSE(w.gui->muteButton->transform().Find("On")->gameObject().activeSelf());
  EXPECT_TRUE(w.gui->muteButton->transform().Find("Off")->gameObject().activeSelf());
  EXPECT_EQ(w.world.GetService<engine::AudioMixer>().listenerVolume(), 0.0f);
  // The pop-up, the mute button and the tap prompt.
  EXPECT_EQ(w.gui->UIModules.size(), 3u);

  // 0.55 seconds is 33 frames, enough for the fade-ins to reach full alpha.
  w.Run(0.55f);
  EXPECT_FLOAT_EQ(w.ImageOf("CollectibleIcon")->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(w.ImageOf("Finger")->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(w.ImageOf("Infinity")->alpha(), 1.0f);
}

TEST(GuiStartUp, SoundAndVibrationSwitchesFlipAndAreSaved) {
  GuiWorld w({.soundMuted = true});
  w.Frame();
  // The preference stores the opposite of the switch: audio on is saved as "muted" false.
  w.gui->muteButton->Press();
  EXPECT_TRUE(w.gui->isAudioOn);
  EXPECT_FALSE(w.prefs().IsSoundMuted());
  EXPECT_EQ(w.world.GetService<engine::AudioMixer>().listenerVolume(), 1.0f);
  EXPECT_TRUE(w.gui->muteButton->transform().Find("On")->gameObject().activeSelf());

  // With vibration on, the sound switch also buzzes.
  auto& haptics = w.world.GetService<engine::Haptics>();
  // Turning vibration on does not itself buzz, so the count is still 0 until the next press of the
  // sound switch.
  w.gui->HapticToggle();
  EXPECT_TRUE(w.gui->isHapticOn);
  EXPECT_TRUE(w.gameplay->isHapticsEnabled);
  EXPECT_FALSE(w.prefs().IsHapticMuted());
  EXPECT_EQ(haptics.lightImpactCount(), 0u);
  w.gui->muteButton->Press();
  EXPECT_EQ(haptics.lightImpactCount(), 1u);
  EXPECT_TRUE(w.prefs().IsSoundMuted());
}

// The height follows the screen's aspect ratio at a width of 720. For 1170 x 2532 that is 720 *
// 2532 / 1170 = 1558.15, kept as the whole number 1558; the other cases divide evenly.
TEST(GuiStartUp, RenderResolutionIs720WideWhateverTheScreen) {
  struct Case {
    float w, h;
    int height;
  };
  for (Case c : {Case{1080, 2340, 1560}, Case{1170, 2532, 1558}, Case{1440, 3200, 1600}, Case{720, 1280, 1280}}) {
    RenderSettings s = RenderSettings::ForScreen(c.w, c.h);
    EXPECT_EQ(s.width, 720);
    EXPECT_EQ(s.height, c.height) << c.w << "x" << c.h;
  }
  GuiWorld w;  // the default screen of a world is 1080 × 2340
  // No frame has run here, so the settings must already be in place once the canvas is
  // instantiated.
  EXPECT_EQ(w.gui->renderSettings.width, 720);
  EXPECT_EQ(w.gui->renderSettings.height, 1560);
  EXPECT_EQ(w.gui->renderSettings.targetFrameRate, 60);
  EXPECT_EQ(w.gui->renderSettings.vSyncCount, 0);
}

TEST(GuiStates, PreloadAndLevelMenuAreNotStatesToAskFor) {
  GuiWorld w;
  w.Frame();
  for (UIState bad : {UIState::Preload, UIState::LevelMenu}) {
    try {
      // The refusal must come before any change: the exception names the parameter, and the active
      // state is still the main menu afterwards.
      w.gui->SetUIState(bad);
      ADD_FAILURE() << "no error for " << UIStateName(bad);
    } catch (const ArgumentOutOfRange& e) {
      EXPECT_EQ(e.parameter(), "uiState");
    }
    EXPECT_EQ(w.gui->guiActiveState, UIState::MainMenu);
  }
}

TEST(GuiStates, RequestsDuringTheLevelIntroAreDropped) {
  GuiWorld w;
  w.gui->GameType = GameType::Normal;
  w.Frame();
  // With this game type the request only begins the intro. The active state changes when the intro
  // ends, somewhere between 0.5 and 0.6 seconds later.
  w.gui->SetUIState(UIState::InGame);
  EXPECT_TRUE(w.gui->IsTransition());
  EXPECT_EQ(w.gui->guiActiveState, UIState::MainMenu);
  w.gui->SetUIState(UIState::InGame);
  // If this request were queued instead of dropped, the state after the intro would be the main
  // menu and not play.
  w.gui->SetUIState(UIState::MainMenu);
  w.Run(0.5f);
  EXPECT_EQ(w.gui->guiActiveState, UIState::MainMenu);
  w.Run(0.1f);
  EXPECT_FALSE(w.gui->IsTransition());
  EXPECT_EQ(w.gui->guiActiveState, UIState::InGame);
  EXPECT_FALSE(w.Find("ControllerSection")->activeSelf());
  EXPECT_TRUE(w.Find("CurrentLevelProgress")->activeSelf());
  EXPECT_EQ(w.LabelOf("CurrentLevelBox")->text(), "1");
}

TEST(GuiStates, WithoutALevelIntroPlayStartsAtOnce) {
  GuiWorld w;
  // Set before the first frame; with no intro to wait for, the state changes inside the SetUIState
  // call itself.
  w.gui->GameType = GameType::None;
  w.Frame();
  w.gui->SetUIState(UIState::InGame);
  EXPECT_FALSE(w.gui->IsTransition());
  EXPECT_EQ(w.gui->guiActiveState, UIState::InGame);
  EXPECT_TRUE(w.Find("CurrentLevelProgress")->activeSelf());
}

TEST(GuiStates, TheStartButtonStartsPlayOnce) {
  GuiWorld w;
  w.Frame();
  w.Run(0.3f);
  auto& ui = w.world.GetService<engine::UiSystem>();
  // Brings the layout up to date so that the button's rectangle, and the tap point taken from it,
  // are current.
  ui.LayoutNow();
  engine::Rect r = w.Find("StartButton")->GetComponent<engine::RectTransform>()->screenRect();
  Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  // Press and release are queued together and handled by one frame, so the second tap comes just
  // one frame after the first and must not disturb the start already under way.
  for (int tap = 0; tap < 2; ++tap) {
    w.world.inputQueue().PointerPress(centre);
    w.world.inputQueue().PointerRelease();
    w.Frame();
  }
  EXPECT_EQ(w.gameplay->gameState, GameState::InGame);
  w.Run(1.0f);
  EXPECT_EQ(w.gui->guiActiveState, UIState::InGame);
  EXPECT_FALSE(w.Find("ControllerSection")->activeSelf());
}

TEST(GuiStates, EndLevelStatesWithoutAScreenOnlyChangeTheState) {
  GuiWorld w;
  w.gui->GameType = GameType::None;
  // A scene may name no end-level screen (the game's own is tested with the whole game).
  w.gui->endLevelUITemplate.clear();
  w.Frame();
  w.gui->SetUIState(UIState::InGame);
  w.gui->SetUIState(UIState::SuccessLevel);
  EXPECT_EQ(w.gui->guiActiveState, UIState::SuccessLevel);
  EXPECT_FALSE(w.gui->endLevelUi);
  // Unlike SetUIState, which throws for LevelMenu, the override accepts it, and it sets the
  // gameplay manager's state along with the UI's.
  w.gui->UIStateOverride(UIState::LevelMenu, GameState::LevelMenu);
  EXPECT_EQ(w.gameplay->gameState, GameState::LevelMenu);
  EXPECT_EQ(w.gui->guiActiveState, UIState::LevelMenu);
}

TEST(GuiModules, HooksOfModulesNotBuiltYetAreHarmless) {
  GuiWorld w;
  w.Frame();
  // A bare pop-up panel is shown and closed without a controller.
  w.gui->PopUp("Shelf", "Unlock", "More room", 1500, [] {});
  ASSERT_TRUE(w.gui->activePopUp);
  GameObject* panel = w.gui->activePopUp.Get();
  // A second request while a pop-up is open keeps the panel already there.
  w.gui->PopUp("Shelf", "Unlock", "More room", 1500, [] {});
  EXPECT_EQ(w.gui->activePopUp.Get(), panel);
  w.gui->PopUpClose();
  EXPECT_FALSE(w.gui->activePopUp);
  // The debug key shows the tap prompt once, however often it is pressed; killing removes it.
  w.world.inputQueue().KeyDown("G");
  // The key press is only queued; the prompt appears when a frame handles it.
  w.Frame();
  ASSERT_TRUE(w.gui->tapTapObj);
  GameObject* prompt = w.gui->tapTapObj.Get();
  w.world.inputQueue().KeyDown("G");
  w.Frame();
  EXPECT_EQ(w.gui->tapTapObj.Get(), prompt);
  w.gui->KillTapTap();
  EXPECT_FALSE(w.gui->tapTapObj);
  // No transition overlay: the change it would cover still happens.
  bool ran = false;
  // The callback has to run inside the call, since no frame passes before the check.
  w.gui->UITransition([&] { ran = true; });
  EXPECT_TRUE(ran);
  // No shop screen open, no end-level screen.
  w.gui->UpdateShop();
  w.gui->RewardedAdCompleted(RewardedContext::MultiplyCoin, true);
  w.gui->InterstitialAdCompleted(false);
  // Both endings are delayed. Two seconds outlasts the longest delay, 1.8 seconds, so the win has
  // raised the level from 1 to 2 and the loss has been counted once.
  w.Run(2.0f);
  EXPECT_EQ(w.prefs().GetLevel(), 2);
  EXPECT_EQ(w.prefs().GetLoseCount(), 1);
}

// The long delay of 1.8 seconds applies only when coins are multiplied and some were earned in
// this play; with 0 coins, or in another context, it is 0.2 seconds.
TEST(GuiModules, RewardedAdEndsTheLevelAfterItsDelay) {
  struct Case {
    RewardedContext context;
    int coinsThisPlay;
    bool isWin;
    float delay;
    int unlockProgress;  // OnLevelSuccess(true) adds to it, OnLevelSuccess(false) does not
  };
  for (Case c :
       {Case{RewardedContext::MultiplyCoin, 12, true, 1.8f, 20}, Case{RewardedContext::MultiplyCoin, 0, true, 0.2f, 20},
        Case{RewardedContext::ClaimItem, 12, true, 0.2f, 0}, Case{RewardedContext::LoseBenefit, 12, false, 0.2f, 0}}) {
    GuiWorld w;
    w.Frame();
    w.gameplay->numCoins = c.coinsThisPlay;
    w.gui->RewardedAdCompleted(c.context, c.isWin);
    // A win shows as level 2 and a loss as a lose count of 1, so one check serves both outcomes.
    auto ended = [&] { return w.prefs().GetLevel() == 2 || w.prefs().GetLoseCount() == 1; };
    // Brackets the delay to a frame on each side: 1.8 seconds is 108 frames, so nothing may have
    // ended after 107 and it must have ended after 109.
    w.Run(c.delay - kFrame);
    EXPECT_FALSE(ended()) << static_cast<int>(c.context) << " ended early";
    w.Run(2 * kFrame);
    EXPECT_TRUE(ended()) << static_cast<int>(c.context) << " did not end after " << c.delay;
    EXPECT_EQ(w.prefs().GetLevel(), c.isWin ? 2 : 1);
    EXPECT_EQ(w.prefs().GetUnlockItemProgress(), c.unlockProgress);
  }
}

TEST(GuiHud, CoinsCountUpAfterTheirDelayAndFlyOnlyWhenAsked) {
  GuiWorld w({.coins = 250});
  w.Frame();
  w.Run(0.6f);  // the counter's fade-in and the menu music are done with
  TextLabel* counter = w.LabelOf("CollectibleText");

  // The seventh argument is the number of flying coins. With 0 there is no coin and no sound, but
  // the counter still rises, from 250 to 255.
  w.gui->AddCollectibleToUI(5, 0, 1, false, true, Vector3::Zero(), 0, true);
  EXPECT_FALSE(w.IsPlaying("CoinCollect"));
  EXPECT_EQ(FlyingCoins(*w.gui), 0);
  w.Run(0.6f);
  EXPECT_EQ(counter->text(), "250");
  w.Run(0.7f);
  EXPECT_EQ(counter->text(), "255");

  // One coin: it sounds once, shows at 0.9 scale 100 units above the player, lands and goes.
  w.gui->AddCollectibleToUI(2, 0, 1, false, true, Vector3::Zero(), 1, true);
  EXPECT_TRUE(w.IsPlaying("CoinCollect"));
  ASSERT_EQ(FlyingCoins(*w.gui), 1);
  GameObject* coin = &w.gui->transform().children().back()->gameObject();
  EXPECT_FLOAT_EQ(coin->transform().localScale().x, 0.9f);
  Vector3 player = w.world.GetService<engine::UiSystem>().WorldToCanvasPoint(Vector3::Zero());
  EXPECT_NEAR(coin->transform().position().y, player.y + 100, 1e-3);
  // The reference turns false once the coin object is destroyed, so it can be tested after the raw
  // pointer is no longer usable.
  Ref<GameObject> flying(coin);
  w.Run(0.9f);
  EXPECT_FALSE(flying);
  // A new count-up jumps the running one to its end first.
  w.gui->AddCollectibleToUI(1, 0, 2, false, true, Vector3::Zero(), 0, true);
  // No frame has run since the call, so the call itself must have finished the earlier count: 250
  // + 5 + 2 = 257. The new coin then brings it to 258.
  EXPECT_EQ(counter->text(), "257");
  w.Run(0.65f);
  EXPECT_EQ(counter->text(), "258");
}

TEST(GuiHud, CoinTextIsLeftAloneWhileTheCounterIsHidden) {
  GuiWorld w({.coins = 40});
  w.Frame();
  w.gui->KillCollectibleSection();
  // Lets the section finish hiding; the update that follows must then leave the old text in place.
  w.Run(0.6f);
  EXPECT_FALSE(w.Find("CollectibleSection")->activeSelf());
  w.gui->UpdateCoinText(90);
  EXPECT_EQ(w.LabelOf("CollectibleText")->text(), "40");
}

TEST(GuiHud, PopTextWithoutTextPraises) {
  GuiWorld w;
  w.Frame();
  // The praise may differ from call to call, so several are drawn and each must come from the
  // list.
  for (int i = 0; i < 8; ++i) {
    w.gui->PopText();
    const auto& words = w.gui->SuccessTexts;
    EXPECT_NE(std::find(words.begin(), words.end(), w.gui->popupText->text()), words.end());
  }
}

TEST(GuiHud, ASecondPopTextReplacesTheFirstAndStaysTwoSecondsFromItself) {
  GuiWorld w;
  w.Frame();
  TextLabel* line = w.gui->popupText.Get();
  w.gui->PopText("Region unlocked!", false, "#FFD23F");
  w.Run(0.3f);
  EXPECT_FLOAT_EQ(line->alpha(), 1.0f);
  w.Run(0.7f);
  w.gui->PopText("Hired!", false, "#FFFFFF");
  EXPECT_EQ(line->text(), "Hired!");
  // Green tells the two colours apart: #FFD23F has 210 / 255, about 0.82, while white has 1.
  EXPECT_EQ(line->color().g, 1.0f);
  w.Frame();
  EXPECT_FLOAT_EQ(line->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(line->transform().localScale().x, 1.0f);
  // The second message came 1 second after the first, so the first would have gone 1 second into
  // this run. About 1.92 seconds after the second it must still show, and at about 2.32 it must be
  // gone.
  w.Run(1.9f);  // past where the first message would have gone
  EXPECT_TRUE(w.gui->IsPopTextOnGoing());
  EXPECT_FLOAT_EQ(line->alpha(), 1.0f);
  w.Run(0.4f);
  EXPECT_FALSE(w.gui->IsPopTextOnGoing());
  EXPECT_FLOAT_EQ(line->alpha(), 0.0f);
}

TEST(GuiHud, FloatingAmountAddsUpWhileShown) {
  GuiWorld w;
  w.Frame();
  w.gui->AddFloatingText(5, 0.3f, Vector3::Zero());
  EXPECT_TRUE(w.gui->IsFloatingTextOnGoing());
  EXPECT_EQ(w.LabelOf("CollectedAmountText")->text(), "+5");
  // The first amount is still on show after a second, so the next one is added to it, 5 + 3 = 8,
  // rather than replacing it.
  w.Run(1.0f);
  w.gui->AddFloatingText(3, 0.3f, Vector3::Zero());
  EXPECT_EQ(w.LabelOf("CollectedAmountText")->text(), "+8");
  w.Run(2.2f);
  EXPECT_FALSE(w.gui->IsFloatingTextOnGoing());
  EXPECT_FLOAT_EQ(w.LabelOf("CollectedAmountText")->alpha(), 0.0f);
}
