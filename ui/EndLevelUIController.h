/*
 * Declares the component that turns one InitEndLevelUI call into a running end-level screen.
 * Callers hold it as an EndLevelView: the UI manager initialises it right after building the
 * screen, asks for RunMultiplyCoinAnimation when a coin-multiplying reward arrives, and calls
 * EndCurrentLevel just before the level result is reported. The public fields hold the scene
 * references, the tunable multipliers and the state of the current showing, while the private
 * helpers split the work into won and lost setups, the countdown, the reward pointer and the coin
 * count.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/DuoBehaviour.h"
#include "core/ShopItem.h"
#include "platform/tween/Tween.h"
#include "ui/EndLevelView.h"

namespace engine {
// Forward declarations are enough because the class holds these types only through Ref or plain
// pointers; engine::Tween is held by value, so its header is included.
class Button;
class Image;
class Slider;
class TextLabel;
}  // namespace engine

namespace game {

// The end-level screen: a title, a rewarded button carrying the coins on offer and a plain
// (interstitial) button. A won level may show the unlock fill of the next shop item and the
// reward slider, a pointer sweeping over zones of coin multipliers. Both buttons end the level
// through the ad manager, which reports back to the UI manager.
class EndLevelUIController : public DuoBehaviour, public EndLevelView {
 public:
  static constexpr const char* SUCCESS_TITLE = "SUCCESS";
  static constexpr const char* FAIL_TITLE = "TRY AGAIN";
  static constexpr float fillDuration = 2.5f;
  static constexpr float DIM_ALPHA = 0.85f;
  static constexpr float DIM_DURATION = 0.5f;
  static constexpr float FOOTER_RAISE = 100.0f;
  static constexpr float PASS_DURATION = 0.65f;
  static constexpr float BUTTONS_LOCK = 3.0f;

  Ref<engine::Image> sliderGreen, sliderYellow, sliderRed;
  Ref<engine::Image> sliderArrow;
  float redMultiplier = 2.0f;
  float yellowMultiplier = 3.0f;
  float greenMultiplier = 5.0f;
  float sliderValue = 0.0f;
  engine::Tween sliderTween;
  Ref<engine::TextLabel> titleText;
  Ref<engine::TextLabel> winRewardedButtonText, winInterstitialButtonText;
  Ref<engine::TextLabel> loseRewardedButtonText, loseInterstitialButtonText;
  Ref<engine::TextLabel> winInterstitialMultipText;
  Ref<engine::TextLabel> greenMultiplierText, yellowMultiplierText1, yellowMultiplierText2, redMultiplierText1,
      redMultiplierText2;
  Ref<engine::Image> fillBgDark, fillWhite;
  Ref<engine::TextLabel> fillPercentageText;
  Ref<GameObject> fillCompletedFx;
  // Its own copy of the item, empty when there is none, so it does not depend on the lifetime of
  // the pointer given to InitEndLevelUI.
  std::optional<ShopItem> myRewardItem;
  Ref<GameObject> winFx, loseFx;
  Ref<GameObject> fillingRewardParent;
  Ref<GameObject> multiplierSliderParent;
  Ref<GameObject> winRewardedButtonParent, winInterstitialButtonParent;
  Ref<GameObject> loseRewardedButtonParent, loseInterstitialButtonParent;
  Ref<GameObject> fillRewardedButtonParent, fillInterstitialButtonParent;
  Ref<GameObject> footerParent;
  Ref<GameObject> fxRewardedButton;
  Ref<engine::Slider> loseRewardedButtonDecaySlider, fillRewardedButtonDecaySlider;
  Ref<engine::Image> shadowDimBg;
  Ref<GameObject> UIContainer;
  std::vector<Ref<GameObject>> rewardedVideoIcon;
  Ref<engine::Button> rewardedButton, interstitialButton;
  Ref<engine::Image> rewardSliderActiveArea;
  bool fillItemUnlocked = false;
  // A float, while InitEndLevelUI takes its collected amount as an int; float holds every whole
  // number exactly only up to 16,777,216.
  float levelCollectedAmount = 0.0f;
  float buttonDecayDuration = 10.0f;
  float levelMultiplierAmount = 0.0f;
  float extraMultiplierAmount = 0.0f;
  EndScreen activeScreen = EndScreen::Success;

  // fillObject may be null: the UI manager passes its own null default straight through.
  void InitEndLevelUI(EndScreen screenType, int setLevelCollectedAmount, float setLevelMultiplierAmount,
                      const std::string& optionalRewardedLoseText, const std::string& optionalInterstitialLoseText,
                      bool usingRewardSlider, bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                      const ShopItem* fillObject) override;
  void InitFillingReward(float fillPercentStart = 0.0f, float fillPercentEnd = 1.0f,
                         std::optional<ShopItem> fillObject = std::nullopt);
  void InitRewardSlider();
  void RewardedButtonOnClick();
  void InterstitialButtonOnClick();
  // The UI manager reads the gameplay manager's numCoins as soon as this returns, to choose how
  // long it waits before EndCurrentLevel.
  void RunMultiplyCoinAnimation() override;
  void EndCurrentLevel() override;
  static bool IsBetween(float value, float bound1, float bound2);

  // The amount the rewarded button offers for the pointer at `value` of its pass.
  float OfferAt(float value) const;
  bool IsSliderShown() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Holds the texts and the item by value, whereas InitEndLevelUI receives them by reference and
  // pointer, so a Setup stays valid once the caller's arguments are gone.
  struct Setup {
    int collected;
    float multiplier;
    std::string rewardedLoseText, interstitialLoseText;
    bool usingRewardSlider, usingFillObject;
    float fillStart, fillEnd;
    std::optional<ShopItem> fillObject;
  };
  void SetUpWon(const Setup& s);
  void SetUpLost(const Setup& s);
  void ShowTitleAndFooter(const char* title, float footerDelay);
  void PulseRewardedButton();
  void RaiseFooter();
  void FillCompleted();
  void StartCountdown(const Ref<engine::Slider>& bar);
  void UpdateSliderZone();
  void PressedButtons();
  void CountCoinsIn(int amount, int maxFlyingCoins);
  // Gives two results: the zone's image as the return value and its coin multiplier through the
  // reference parameter.
  engine::Image* ZoneAt(float value, float& multiplier) const;
  static void Show(const Ref<GameObject>& object, bool shown);
  engine::TweenService& tweens() const;
};

}  // namespace game
