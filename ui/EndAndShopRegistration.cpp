/*
 * Tells the component registry how to reach the members of the shop screen, its item cells and the
 * end-level screen. Each class is registered under a string name, followed by a chain that pairs a
 * field name with a pointer to the member. The compiler checks the member pointers but not the
 * strings, so a misspelt name still builds. The chains hold no state of their own; everything goes
 * into the registry passed in.
 */
#include "ui/EndAndShopRegistration.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "ui/EndLevelUIController.h"
#include "ui/ItemHolderController.h"
#include "ui/ShopUIController.h"

namespace game {

void RegisterEndAndShopComponents(engine::ComponentRegistry& registry) {
  // Only members named in the chain are bound. The active tab and the two added tab buttons, which
  // GetShopView also reads, are not among them.
  registry.Register<ShopUIController>("ShopUIController")
      .Field("itemHolderTemplate", &ShopUIController::itemHolderTemplate)
      .Field("shopTabButton", &ShopUIController::shopTabButton)
      .Field("itemGridContainer", &ShopUIController::itemGridContainer)
      .Field("tabButtonContainer", &ShopUIController::tabButtonContainer)
      .Field("shopCoinText", &ShopUIController::shopCoinText)
      .Field("closeButton", &ShopUIController::closeButton);
  // Covers the parts a cell draws with. The item's uid, its type and the cell state belong to the
  // single item shown and are not bound here.
  registry.Register<ItemHolderController>("ItemHolderController")
      .Field("bgOutline", &ItemHolderController::bgOutline)
      .Field("outlineShadow", &ItemHolderController::outlineShadow)
      .Field("bgColor", &ItemHolderController::bgColor)
      .Field("itemIcon", &ItemHolderController::itemIcon)
      .Field("collectibleIcon", &ItemHolderController::collectibleIcon)
      .Field("legendVfx", &ItemHolderController::legendVfx)
      .Field("qualityTextMesh", &ItemHolderController::qualityTextMesh)
      .Field("priceTextMesh", &ItemHolderController::priceTextMesh);
  // Mostly references to widgets, which the controller tests before use, so an unset one is passed
  // over. The three multipliers and buttonDecayDuration are plain numbers that go straight into
  // its sums and tweens, and rewardedVideoIcon is a list it loops over. Yellow and red have two
  // labels because their zones lie on both sides of the green one. Run-time state such as
  // activeScreen, sliderValue and fillItemUnlocked is not bound, and neither is fillDuration.
  registry.Register<EndLevelUIController>("EndLevelUIController")
      .Field("sliderGreen", &EndLevelUIController::sliderGreen)
      .Field("sliderYellow", &EndLevelUIController::sliderYellow)
      .Field("sliderRed", &EndLevelUIController::sliderRed)
      .Field("sliderArrow", &EndLevelUIController::sliderArrow)
      .Field("redMultiplier", &EndLevelUIController::redMultiplier)
      .Field("yellowMultiplier", &EndLevelUIController::yellowMultiplier)
      .Field("greenMultiplier", &EndLevelUIController::greenMultiplier)
      .Field("titleText", &EndLevelUIController::titleText)
      .Field("winRewardedButtonText", &EndLevelUIController::winRewardedButtonText)
      .Field("winInterstitialButtonText", &EndLevelUIController::winInterstitialButtonText)
      .Field("loseRewardedButtonText", &EndLevelUIController::loseRewardedButtonText)
      .Field("loseInterstitialButtonText", &EndLevelUIController::loseInterstitialButtonText)
      .Field("winInterstitialMultipText", &EndLevelUIController::winInterstitialMultipText)
      .Field("greenMultiplierText", &EndLevelUIController::greenMultiplierText)
      .Field("yellowMultiplierText1", &EndLevelUIController::yellowMultiplierText1)
      .Field("yellowMultiplierText2", &EndLevelUIController::yellowMultiplierText2)
      .Field("redMultiplierText1", &EndLevelUIController::redMultiplierText1)
      .Field("redMultiplierText2", &EndLevelUIController::redMultiplierText2)
      .Field("fillBgDark", &EndLevelUIController::fillBgDark)
      .Field("fillWhite", &EndLevelUIController::fillWhite)
      .Field("fillPercentageText", &EndLevelUIController::fillPercentageText)
      .Field("fillCompletedFx", &EndLevelUIController::fillCompletedFx)
      .Field("winFx", &EndLevelUIController::winFx)
      .Field("loseFx", &EndLevelUIController::loseFx)
      .Field("fillingRewardParent", &EndLevelUIController::fillingRewardParent)
      .Field("multiplierSliderParent", &EndLevelUIController::multiplierSliderParent)
      .Field("winRewardedButtonParent", &EndLevelUIController::winRewardedButtonParent)
      .Field("winInterstitialButtonParent", &EndLevelUIController::winInterstitialButtonParent)
      .Field("loseRewardedButtonParent", &EndLevelUIController::loseRewardedButtonParent)
      .Field("loseInterstitialButtonParent", &EndLevelUIController::loseInterstitialButtonParent)
      .Field("fillRewardedButtonParent", &EndLevelUIController::fillRewardedButtonParent)
      .Field("fillInterstitialButtonParent", &EndLevelUIController::fillInterstitialButtonParent)
      .Field("footerParent", &EndLevelUIController::footerParent)
      .Field("fxRewardedButton", &EndLevelUIController::fxRewardedButton)
      .Field("loseRewardedButtonDecaySlider", &EndLevelUIController::loseRewardedButtonDecaySlider)
      .Field("fillRewardedButtonDecaySlider", &EndLevelUIController::fillRewardedButtonDecaySlider)
      .Field("shadowDimBg", &EndLevelUIController::shadowDimBg)
      .Field("UIContainer", &EndLevelUIController::UIContainer)
      .Field("rewardedVideoIcon", &EndLevelUIController::rewardedVideoIcon)
      .Field("rewardedButton", &EndLevelUIController::rewardedButton)
      .Field("interstitialButton", &EndLevelUIController::interstitialButton)
      .Field("buttonDecayDuration", &EndLevelUIController::buttonDecayDuration);
}

}  // namespace game
