#include "ui/UiRegistration.h"

#include "platform/reflect/ComponentRegistry.h"
#include "ui/GUIManager.h"
#include "ui/StartButtonBinding.h"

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
  registry.Register<StartButtonBinding>("StartButtonBinding");
}

}  // namespace game
