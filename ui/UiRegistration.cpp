/*
 * Gives the component registry a name for each UI component and, for some, names for the members
 * that can be filled in from outside. Each Register call ties a type to its string, and the Field
 * calls chained to it tie strings to member pointers. The strings are what scene and template
 * files refer to, so a C++ member can be renamed freely while its string stays the same.
 */
#include "ui/UiRegistration.h"

#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Button.h"
#include "ui/CoinAnimationController.h"
#include "ui/CoinPositioner.h"
#include "ui/EndAndShopRegistration.h"
#include "ui/GUIManager.h"
#include "ui/JoystickView.h"
#include "ui/PausePanel.h"
#include "ui/PopUpController.h"
#include "ui/ProgressController.h"
#include "ui/StartButtonBinding.h"
#include "ui/TapTapController.h"
#include "platform/text/TextLabel.h"
#include "platform/ui/Image.h"
#include "ui/UISafeArea.h"
#include "ui/UITransition.h"

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& registry) {
  registry.Register<GUIManager>("GUIManager")
      .Field("GameType", &GUIManager::GameType)
      .Field("ControllerType", &GUIManager::ControllerType)
      .Field("endLevelUITemplate", &GUIManager::endLevelUITemplate)
      .Field("hapticButton", &GUIManager::hapticButton)
      .Field("enterPlayerName", &GUIManager::enterPlayerName)
      .Field("SuccessTexts", &GUIManager::SuccessTexts)
      .Field("FailTexts", &GUIManager::FailTexts);
  // No field is needed, as it finds the Button on its own object when it starts.
  registry.Register<StartButtonBinding>("StartButtonBinding");
  // Each reference may be left unset: without the text there is no pulse, and without either
  // finger image the tapping sequence does not start.
  registry.Register<TapTapController>("TapTapController")
      .Field("text", &TapTapController::text)
      .Field("fingerImg", &TapTapController::fingerImg)
      .Field("fingerFxImg", &TapTapController::fingerFxImg);
  registry.Register<PopUpController>("PopUpController")
      .Field("upperTitle", &PopUpController::upperTitle)
      .Field("header", &PopUpController::header)
      .Field("infoText", &PopUpController::infoText)
      .Field("priceText", &PopUpController::priceText)
      .Field("positiveButtonText", &PopUpController::positiveButtonText)
      .Field("negativeButtonText", &PopUpController::negativeButtonText)
      .Field("myCoinIcon", &PopUpController::myCoinIcon)
      .Field("positiveButton", &PopUpController::positiveButton)
      .Field("negativeButton", &PopUpController::negativeButton);
  registry.Register<ProgressController>("ProgressController").Field("spriteRenderer", &ProgressController::spriteRenderer);
  registry.Register<CoinPositioner>("CoinPositioner").Field("snapToThis", &CoinPositioner::snapToThis);
  registry.Register<CoinAnimationController>("CoinAnimationController");
  // Only the two labels whose words change are named here; the full lists of images and texts are
  // gathered from the children in Awake.
  registry.Register<UITransition>("UITransition")
      .Field("headerText", &UITransition::headerText)
      .Field("middleText", &UITransition::middleText);
  // Its canvas and rectangles are looked up in Awake, so a template supplies them by structure:
  // the child to be fitted has to be named "SafeArea".
  registry.Register<UISafeArea>("UISafeArea");
  registry.Register<JoystickView>("JoystickView");
  // Passes the same registry on, so a single call to this function covers those components too.
  RegisterEndAndShopComponents(registry);
  registry.Register<PausePanel>("PausePanel");
}

}  // namespace game
