/*
 * Runs the end-of-level screen from dimming the background to leaving the level. InitEndLevelUI
 * packs its arguments and, once the dim has faded in, branches to SetUpWon or SetUpLost, which
 * show the matching widgets. A won screen may add a filling reward, which leads to FillCompleted
 * when it reaches the end, or the multiplier slider. Both buttons pass through PressedButtons,
 * which locks them, and then turn to adManager. Callbacks share state through members:
 * UpdateSliderZone stores the value and zone that a rewarded click later uses.
 */
#include "ui/EndLevelUIController.h"

#include <algorithm>
#include <cmath>

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/TransformExtensions.h"
#include "cosmetics/ShopManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/LevelManager.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "rewards/BestAdManager.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

constexpr const char* SHOW_INTERSTITIAL_CALL = "ShowInterstitial";
constexpr float BUTTON_PULSE_FROM = 0.9f;
constexpr float PRESSED_SCALE = 0.85f;
constexpr float PRESS_DURATION = 0.35f;
constexpr float SPREAD = -175.0f;
constexpr float COIN_ANIM_SPEED = 1.25f;
constexpr int INTERSTITIAL_FLYING_COINS = 15;
constexpr int MULTIPLIED_FLYING_COINS = 40;
const Vector3 WIN_REWARDED_CONTENT_AT{-65, 0, 0};

void SetText(const Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

std::string Multiplier(float value) {
  // Appended rather than "x" + text: g++ 12 at -O3 warns falsely about overlapping copies.
  std::string text = "x";
  text += TransformExtensions::FormattedText(value, 1);
  return text;
}

// Rounds before formatting, halves away from zero, so 12.5 shows as 13.
std::string WholeAmount(float value) { return TransformExtensions::FormatNumber(std::round(value), 0); }

}  // namespace

engine::TweenService& EndLevelUIController::tweens() const { return GetWorld().GetService<engine::TweenService>(); }

void EndLevelUIController::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void EndLevelUIController::Awake() { LoadManagers(); }

void EndLevelUIController::Start() {
  // The listeners hold a Ref and test it on each click, since a button may still fire after this
  // controller is gone.
  Ref<EndLevelUIController> self(this);
  if (rewardedButton)
    rewardedButton->onClick.AddListener([self] {
      if (self) self->RewardedButtonOnClick();
    });
  if (interstitialButton)
    interstitialButton->onClick.AddListener([self] {
      if (self) self->InterstitialButtonOnClick();
    });
}

void EndLevelUIController::InitEndLevelUI(EndScreen screenType, int setLevelCollectedAmount,
                                          float setLevelMultiplierAmount, const std::string& optionalRewardedLoseText,
                                          const std::string& optionalInterstitialLoseText, bool usingRewardSlider,
                                          bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                                          const ShopItem* fillObject) {
  // Awake does this too; repeating it keeps the setup from depending on which managers could be
  // found back then.
  LoadManagers();
  activeScreen = screenType;
  if (winRewardedButtonParent) winRewardedButtonParent->transform().SetLocalPosition(WIN_REWARDED_CONTENT_AT);
  for (const Ref<GameObject>& parent : {loseRewardedButtonParent, fillRewardedButtonParent})
    if (parent)
      if (auto* label = parent->GetComponentInChildren<engine::TextLabel>(true))
        label->transform().SetLocalPosition(Vector3::Zero());
  // Stays hidden until the delayed call in ShowTitleAndFooter or FillCompleted brings it up.
  if (interstitialButton) interstitialButton->gameObject().SetActive(false);
  for (const Ref<GameObject>& icon : rewardedVideoIcon) Show(icon, false);

  // setUp may run only after the fade, when the caller's fillObject pointer could be dead, so the
  // item itself is copied into the Setup.
  Setup setup{setLevelCollectedAmount, setLevelMultiplierAmount, optionalRewardedLoseText,
              optionalInterstitialLoseText, usingRewardSlider, usingFillObject, fillPercentStart, fillPercentEnd,
              fillObject ? std::optional<ShopItem>(*fillObject) : std::nullopt};
  Ref<EndLevelUIController> self(this);
  auto setUp = [self, setup] {
    if (!self) return;
    if (self->activeScreen == EndScreen::Fail) {
      self->SetUpLost(setup);
    } else {
      self->SetUpWon(setup);
    }
  };
  // Without a dim background there is no fade to wait for, and the screen is set up at once.
  if (!shadowDimBg) return setUp();
  tweens().Fade(*shadowDimBg, DIM_ALPHA, DIM_DURATION).From(0.0f).OnComplete(setUp);
}

void EndLevelUIController::ShowTitleAndFooter(const char* title, float footerDelay) {
  Show(UIContainer, true);
  SetText(titleText, title);
  auto& tw = tweens();
  if (footerParent)
    tw.Scale(footerParent->transform(), 1.0f, 1.0f).From(Vector3::Zero()).SetDelay(footerDelay).SetEase(engine::Ease::OutBounce);
  if (titleText) tw.Fade(*titleText, 1.0f, 1.0f).From(0.0f);
  // The plain button comes up after its delay: without it a won screen with neither the slider
  // nor a completed fill had no way out.
  Ref<engine::Button> plain = interstitialButton;
  // Invoked under a name so that SetUpWon can cancel it, which means this has to run before that
  // cancel. The callback needs just the button and holds a Ref to that alone.
  Invoke(SHOW_INTERSTITIAL_CALL, 3.0f, [plain] {
    if (!plain) return;
    plain->gameObject().SetActive(true);
    auto& service = plain->GetWorld().GetService<engine::TweenService>();
    service.Scale(plain->transform(), 1.0f, 1.0f).From(Vector3::Zero()).SetEase(engine::Ease::OutBounce);
  });
}

// Both tweens loop without end, the button swinging between 0.9 and 1. The click handlers stop the
// button's pulse by killing the tweens on its transform.
void EndLevelUIController::PulseRewardedButton() {
  auto& tw = tweens();
  if (rewardedButton)
    tw.Scale(rewardedButton->transform(), 1.0f, 1.0f)
        .From(Vector3::One() * BUTTON_PULSE_FROM)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  if (fxRewardedButton)
    tw.Scale(fxRewardedButton->transform(), Vector3{2.25f, 1.15f, 1}, 1.0f)
        .From(Vector3{1.5f, 0.75f, 1})
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void EndLevelUIController::RaiseFooter() {
  if (!footerParent) return;
  Vector3 at = footerParent->transform().localPosition();
  // Adds to the current position, so a second call would raise the footer by another FOOTER_RAISE.
  at.y += FOOTER_RAISE;
  footerParent->transform().SetLocalPosition(at);
}

// Shows the plain won layout first, then changes it for a fill or a slider. The order matters: the
// fill branch hides widgets and cancels a call that the earlier lines have just set up.
void EndLevelUIController::SetUpWon(const Setup& s) {
  levelCollectedAmount = static_cast<float>(s.collected);
  levelMultiplierAmount = s.multiplier;
  ShowTitleAndFooter(SUCCESS_TITLE, 1.25f);
  SetText(winRewardedButtonText, WholeAmount(levelCollectedAmount));
  // The plain button offers the level's own multiplier: 100 collected at 1.5 shows 150. The
  // rewarded button starts from the bare 100, and the slider overwrites that as it moves.
  SetText(winInterstitialButtonText, WholeAmount(levelCollectedAmount * levelMultiplierAmount));
  SetText(winInterstitialMultipText, Multiplier(levelMultiplierAmount));
  for (const auto& hidden : {fillRewardedButtonParent, fillInterstitialButtonParent, fillingRewardParent,
                             multiplierSliderParent, loseFx, loseRewardedButtonParent, loseInterstitialButtonParent})
    Show(hidden, false);
  PulseRewardedButton();
  for (const auto& shown : {winFx, winRewardedButtonParent, winInterstitialButtonParent}) Show(shown, true);
  if (s.usingFillObject) {
    // This fill will complete, so both offers are taken away while it runs. FillCompleted brings
    // the buttons back with the contents for claiming the item.
    if (s.fillEnd >= 1.0f) {
      RaiseFooter();
      fillItemUnlocked = true;
      Show(fxRewardedButton, false);
      Show(winRewardedButtonParent, false);
      Show(winInterstitialButtonParent, false);
      if (rewardedButton) rewardedButton->gameObject().SetActive(false);
      if (interstitialButton) interstitialButton->gameObject().SetActive(false);
      // Otherwise the plain button would pop up after three seconds whatever the state of the
      // fill.
      CancelInvoke(SHOW_INTERSTITIAL_CALL);
    }
    InitFillingReward(s.fillStart, s.fillEnd, s.fillObject);
  }
  // The slider gives way to a completed fill. fillEnd is tested even when usingFillObject is
  // false, so a caller that wants the slider has to pass a value below 1.
  if (s.usingRewardSlider && s.fillEnd < 1.0f) InitRewardSlider();
}

void EndLevelUIController::SetUpLost(const Setup& s) {
  levelCollectedAmount = static_cast<float>(s.collected);
  ShowTitleAndFooter(FAIL_TITLE, 0.25f);
  RaiseFooter();
  SetText(loseRewardedButtonText, s.rewardedLoseText);
  SetText(loseInterstitialButtonText, s.interstitialLoseText);
  for (const auto& hidden : {fillRewardedButtonParent, fillInterstitialButtonParent, fillingRewardParent,
                             multiplierSliderParent, winFx, winRewardedButtonParent, winInterstitialButtonParent})
    Show(hidden, false);
  PulseRewardedButton();
  for (const auto& shown : {loseFx, loseRewardedButtonParent, loseInterstitialButtonParent}) Show(shown, true);
  // A lost screen starts its countdown right away; a won one gets a countdown only in
  // FillCompleted.
  StartCountdown(loseRewardedButtonDecaySlider);
}

// Drains the bar evenly from its present value to 0 over buttonDecayDuration, then acts as if the
// rewarded button had been tapped. PressedButtons kills this tween, so a choice made in time stops
// the countdown.
void EndLevelUIController::StartCountdown(const Ref<engine::Slider>& bar) {
  if (!bar) return;
  Ref<EndLevelUIController> self(this);
  tweens().Value(*bar, 0.0f, buttonDecayDuration).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (self) self->RewardedButtonOnClick();
  });
}

void EndLevelUIController::InitFillingReward(float fillPercentStart, float fillPercentEnd,
                                             std::optional<ShopItem> fillObject) {
  Show(fillingRewardParent, true);
  Show(fillCompletedFx, false);
  myRewardItem = fillObject;
  SpriteRef icon = shopManager ? shopManager->GetItemIcon(myRewardItem) : nullptr;
  if (fillWhite) fillWhite->sprite = icon;
  if (fillBgDark) fillBgDark->sprite = icon;
  // Decided once from the target value, then used for both the sound and the callback, so a drum
  // roll goes with a fill that ends in FillCompleted.
  const bool completes = fillPercentEnd >= 1.0f;
  if (audioManager) audioManager->PlaySfx(completes ? "DrumRoll" : "GoingUp");
  if (!fillWhite) return;
  fillWhite->SetFillAmount(fillPercentStart);
  Ref<engine::Image> fill = fillWhite;
  Ref<engine::TextLabel> percentage = fillPercentageText;
  Ref<EndLevelUIController> self(this);
  // The label is written from the amount drawn in that frame, not from the target, so text and
  // picture agree: 0.456 reads as 46.
  tweens()
      .FillAmount(*fillWhite, fillPercentEnd, fillDuration)
      .OnUpdate([fill, percentage] {
        if (fill && percentage)
          percentage->SetText("<size=50>% </size>" + std::to_string(static_cast<int>(std::lround(fill->fillAmount() * 100))));
      })
      .OnComplete([self, completes] {
        if (self && completes) self->FillCompleted();
      });
}

// Runs when a fill has reached the end. It swaps the win effect for the completion effect, adds
// the item's name and brings back the buttons that SetUpWon hid, now with the fill contents.
void EndLevelUIController::FillCompleted() {
  auto& tw = tweens();
  if (fillWhite) fillWhite->material.reset();
  if (fillPercentageText)
    tw.Fade(*fillPercentageText, 0.5f, 0.5f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  if (winFx) tw.Scale(winFx->transform(), 0.0f, 3.0f).SetEase(engine::Ease::OutBounce);
  if (fillWhite)
    tw.Scale(fillWhite->transform(), 1.0f, 3.0f).From(Vector3::One() * 0.85f).SetEase(engine::Ease::OutBounce);
  if (fillCompletedFx) {
    // The final size is read before the tween starts from zero: an effect at scale 1 grows to
    // 1.25.
    Vector3 end = fillCompletedFx->transform().localScale() * 1.25f;
    tw.Scale(fillCompletedFx->transform(), end, 1.5f).From(Vector3::Zero()).SetEase(engine::Ease::OutBounce);
    fillCompletedFx->SetActive(true);
  }
  // The name can be appended now because the fill tween is done and its OnUpdate no longer
  // rewrites the label.
  if (fillPercentageText && shopManager)
    fillPercentageText->SetText(fillPercentageText->text() + "\n" + shopManager->GetItemName(myRewardItem));
  Show(fillRewardedButtonParent, true);
  if (rewardedButton) {
    Ref<engine::Button> button = rewardedButton;
    rewardedButton->gameObject().SetActive(true);
    // Grows from zero to 0.9, where the endless pulse in the callback begins, so there is no jump
    // between the two tweens.
    tw.Scale(rewardedButton->transform(), BUTTON_PULSE_FROM, 1.0f)
        .From(Vector3::Zero())
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([button] {
          if (!button) return;
          button->GetWorld()
              .GetService<engine::TweenService>()
              .Scale(button->transform(), 1.0f, 1.0f)
              .From(Vector3::One() * BUTTON_PULSE_FROM)
              .SetEase(engine::Ease::InOutSine)
              .SetLoops(-1, engine::LoopType::Yoyo);
        });
  }
  if (interstitialButton) {
    // Clears any scale tween still on the button before the new one, which would otherwise compete
    // for the same scale.
    tw.KillTarget(interstitialButton->transform());
    Show(fillInterstitialButtonParent, true);
    interstitialButton->gameObject().SetActive(true);
    tw.Scale(interstitialButton->transform(), 1.0f, 1.0f)
        .From(Vector3::Zero())
        .SetDelay(1.0f)
        .SetEase(engine::Ease::InOutSine);
  }
  if (audioManager) audioManager->PlaySfx("FillComplete");
  StartCountdown(fillRewardedButtonDecaySlider);
}

// Takes the bounds in either order and counts both as inside.
bool EndLevelUIController::IsBetween(float value, float bound1, float bound2) {
  return value >= std::min(bound1, bound2) && value <= std::max(bound1, bound2);
}

// Finds the zone for a slider value from 0 to 1 and writes its multiplier. 0.45 matches yellow and
// then green, so green stands; 0.25 ends as yellow. Outside the range the multiplier keeps the
// caller's value. The returned image can be null even inside a zone, if that zone has no image
// assigned, though the multiplier is still written.
engine::Image* EndLevelUIController::ZoneAt(float value, float& multiplier) const {
  engine::Image* zone = nullptr;
  // Checked in this order with inclusive bounds: at a shared bound the later zone wins.
  if (IsBetween(value, 0.0f, 0.25f) || IsBetween(value, 0.75f, 1.0f)) {
    multiplier = redMultiplier;
    zone = sliderRed.Get();
  }
  if (IsBetween(value, 0.25f, 0.45f) || IsBetween(value, 0.55f, 0.75f)) {
    multiplier = yellowMultiplier;
    zone = sliderYellow.Get();
  }
  if (IsBetween(value, 0.45f, 0.55f)) {
    multiplier = greenMultiplier;
    zone = sliderGreen.Get();
  }
  return zone;
}

// Collected coins times the zone's and the level's multipliers: 100 collected, zone 2 and level
// 1.5 give 300. A value outside the zones counts with a factor of 1.
float EndLevelUIController::OfferAt(float value) const {
  float multiplier = 1.0f;
  ZoneAt(value, multiplier);
  return multiplier * levelCollectedAmount * levelMultiplierAmount;
}

bool EndLevelUIController::IsSliderShown() const {
  return multiplierSliderParent && multiplierSliderParent->activeSelf();
}

// The labels show each zone's multiplier already combined with the level's, matching what OfferAt
// works out.
void EndLevelUIController::InitRewardSlider() {
  Show(multiplierSliderParent, true);
  SetText(greenMultiplierText, Multiplier(levelMultiplierAmount * greenMultiplier));
  SetText(yellowMultiplierText1, Multiplier(levelMultiplierAmount * yellowMultiplier));
  SetText(yellowMultiplierText2, Multiplier(levelMultiplierAmount * yellowMultiplier));
  SetText(redMultiplierText1, Multiplier(levelMultiplierAmount * redMultiplier));
  SetText(redMultiplierText2, Multiplier(levelMultiplierAmount * redMultiplier));
  SetText(winRewardedButtonText, WholeAmount(levelCollectedAmount));
  if (!sliderArrow) return;
  auto& tw = tweens();
  Transform& arrow = sliderArrow->transform();
  Ref<EndLevelUIController> self(this);
  // The tween is kept because UpdateSliderZone asks it for its progress on each update.
  sliderTween = tw.LocalPath(arrow, {Vector3{0, -45, 0}, Vector3{-168, -68, 0}}, PASS_DURATION)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .OnUpdate([self] {
                      if (self) self->UpdateSliderZone();
                    });
  tw.LocalRotate(arrow, {0, 0, 15}, PASS_DURATION).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  // Half the pass duration lets the arrow grow and shrink once within each pass.
  tw.Scale(arrow, 1.0f, PASS_DURATION / 2)
      .From(Vector3::One() * 0.85f)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

// Runs on each update of the arrow tween. It stores the progress and the zone, so a click works
// with the same values as the offer last written on the button.
void EndLevelUIController::UpdateSliderZone() {
  engine::Image* previous = rewardSliderActiveArea.Get();
  sliderValue = sliderTween.ElapsedPercentage(false);
  float multiplier = 1.0f;
  engine::Image* zone = ZoneAt(sliderValue, multiplier);
  // The zone under the arrow turns slightly transparent and the other two go back to opaque.
  for (engine::Image* image : {sliderRed.Get(), sliderYellow.Get(), sliderGreen.Get()})
    if (image) image->SetAlpha(image == zone ? 0.65f : 1.0f);
  rewardSliderActiveArea = zone;
  SetText(winRewardedButtonText, WholeAmount(OfferAt(sliderValue)));
  // Compared with the zone from the last update, so the sound plays on entering a zone and not on
  // every frame.
  if (zone != previous && audioManager) audioManager->PlaySfx("Bip");
}

// Common to both clicks. It blocks both buttons for BUTTONS_LOCK, so a second tap cannot start
// another request in that time.
void EndLevelUIController::PressedButtons() {
  auto& tw = tweens();
  for (const Ref<engine::Button>& button : {rewardedButton, interstitialButton})
    if (button) button->SetInteractable(false);
  Ref<engine::Button> rewarded = rewardedButton, plain = interstitialButton;
  auto unlock = [rewarded, plain] {
    // The screen may be gone by now.
    if (!rewarded || !plain) return;
    rewarded->SetInteractable(true);
    plain->SetInteractable(true);
  };
  // The unlock goes through animManager when there is one, else through this component's own
  // Invoke.
  if (animManager) {
    animManager->CallAfter(unlock, BUTTONS_LOCK);
  } else {
    Invoke("UnlockButtons", BUTTONS_LOCK, unlock);
  }
  // A choice has been made; a countdown left running would press the rewarded button on its own
  // later.
  for (const Ref<engine::Slider>& bar : {loseRewardedButtonDecaySlider, fillRewardedButtonDecaySlider})
    if (bar) tw.KillTarget(*bar);
}

// Reached by a tap and also by a countdown that runs out, so it must not assume that the player
// touched anything.
void EndLevelUIController::RewardedButtonOnClick() {
  if (audioManager) audioManager->PlaySfx("Button");
  auto& tw = tweens();
  if (rewardedButton) {
    Transform& t = rewardedButton->transform();
    // The endless pulse has to go first, or it would fight the press tween over the scale. The
    // press starts from wherever the pulse stood: 0.9 shrinks to 0.765.
    tw.KillTarget(t);
    tw.Scale(t, t.localScale().x * PRESSED_SCALE, PRESS_DURATION).SetEase(engine::Ease::OutBounce);
  }
  PressedButtons();
  if (!Need(adManager, "adManager")) return;
  switch (activeScreen) {
    case EndScreen::Fail:
      adManager->ShowRewardedWith(RewardedContext::LoseBenefit, false);
      return;
    case EndScreen::Success:
      // One setup turns on at most one of the two offers: the slider needs a fillEnd below 1, the
      // unlocked item one of at least 1.
      if (IsSliderShown()) {
        float multiplier = 0.0f;
        if (rewardSliderActiveArea) {
          tw.Fade(*rewardSliderActiveArea, 1.0f, 0.35f)
              .From(0.5f)
              .SetEase(engine::Ease::InOutSine)
              .SetLoops(-1, engine::LoopType::Yoyo);
          // Worked out again from the stored sliderValue and saved before the ad is requested,
          // because RunMultiplyCoinAnimation computes its payout from extraMultiplierAmount.
          ZoneAt(sliderValue, multiplier);
          extraMultiplierAmount = multiplier;
          if (uiManager) uiManager->extraMultiplierAmount = multiplier;
        }
        // Stops the arrow and with it UpdateSliderZone, so the value and the offer stay as they
        // were at the click.
        if (sliderArrow) tw.KillTarget(sliderArrow->transform());
        adManager->ShowRewardedWith(RewardedContext::MultiplyCoin, true);
      }
      if (fillItemUnlocked) {
        // adManager gets the item and the reset progress before the request that is about them.
        adManager->currentUnlockItem = myRewardItem;
        adManager->currentUnlockProgress = 0;
        adManager->ShowRewardedWith(RewardedContext::ClaimItem, true);
      }
      return;
  }
  throw ArgumentOutOfRange("activeScreen");
}

// The count grows by the full amount, but the flying coins are capped: with a limit of 15, an
// amount of 7 sends 7 coins, 60 sends 15 and a negative one sends none.
void EndLevelUIController::CountCoinsIn(int amount, int maxFlyingCoins) {
  if (!uiManager) return;
  uiManager->AddCollectibleToUI(amount, SPREAD, COIN_ANIM_SPEED, true, true, Vector3::Zero(),
                                std::clamp(amount, 0, maxFlyingCoins), false);
}

// Takes the plain way out: pays the level's own multiplier if the slider was on offer, gives up an
// unlocked item and reports the result to adManager.
void EndLevelUIController::InterstitialButtonOnClick() {
  if (audioManager) audioManager->PlaySfx("Button", 0.5f);
  auto& tw = tweens();
  if (rewardedButton) tw.KillTarget(rewardedButton->transform());
  if (interstitialButton) {
    Transform& t = interstitialButton->transform();
    tw.Scale(t, t.localScale().x * PRESSED_SCALE, PRESS_DURATION).SetEase(engine::Ease::OutBounce);
  }
  PressedButtons();
  bool isWin = false;
  switch (activeScreen) {
    case EndScreen::Fail:
      isWin = false;
      break;
    case EndScreen::Success:
      if (IsSliderShown()) {
        Show(multiplierSliderParent, false);
        // Just the part above what was collected: 100 at 1.5 adds 50. Fractions are dropped.
        CountCoinsIn(static_cast<int>(std::trunc(levelCollectedAmount * (levelMultiplierAmount - 1.0f))),
                     INTERSTITIAL_FLYING_COINS);
      }
      if (fillItemUnlocked && adManager) adManager->LoseCurrentUnlockItem();
      isWin = true;
      break;
    default:
      throw ArgumentOutOfRange("activeScreen");
  }
  if (Need(adManager, "adManager")) adManager->LevelCompleted(isWin);
}

// The exact float comparison works because ZoneAt copies greenMultiplier unchanged into the stored
// value. As in the plain payout, the collected amount is taken off: 100 collected, zone 3 and
// level 1.5 give 100 * (4.5 - 1) = 350.
void EndLevelUIController::RunMultiplyCoinAnimation() {
  if (extraMultiplierAmount == greenMultiplier && audioManager) audioManager->PlaySfx("GreenWin");
  const int amount =
      static_cast<int>(std::trunc(levelCollectedAmount * (extraMultiplierAmount * levelMultiplierAmount - 1.0f)));
  CountCoinsIn(amount, MULTIPLIED_FLYING_COINS);
}

void EndLevelUIController::EndCurrentLevel() {
  // Copied before the session ends, so the delayed call holds its own Ref and can test it on the
  // next frame.
  Ref<GameplayManager> gameplay = gameplayManager;
  if (Need(gameplayManager, "gameplayManager")) gameplayManager->EndSession();
  // The session tore the store down; a main menu over nothing would offer a start that starts
  // nothing, so the store is built again on the next frame, once the old one is gone.
  Ref<LevelManager> levels = levelManager;
  if (animManager && gameplay)
    animManager->CallAfter(
        [gameplay, levels] {
          if (gameplay) gameplay->SetupGame(levels ? levels->templateLevel() : 1);
        },
        0.0f);
  // The menu state is set at once, while the store is rebuilt behind it in the delayed call.
  if (Need(uiManager, "uiManager")) uiManager->SetUIState(UIState::MainMenu);
}

}  // namespace game
