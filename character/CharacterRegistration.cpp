#include "character/CharacterRegistration.h"

#include "character/AnimationEventController.h"
#include "character/CharAnimator.h"
#include "character/CharCollector.h"
#include "character/CharInteractor.h"
#include "character/CharMovement.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharCollector>("CharCollector");
  registry.Register<CharInteractor>("CharInteractor");
  registry.Register<CharMovement>("CharMovement")
      .Field("gravity", &CharMovement::gravity)
      .Field("touchWidthPercent", &CharMovement::touchWidthPercent)
      .Field("dragMoveSpeed", &CharMovement::dragMoveSpeed)
      .Field("slideMoveSpeed", &CharMovement::slideMoveSpeed)
      .Field("steerSpeed", &CharMovement::steerSpeed)
      .Field("maxSteerSpeed", &CharMovement::maxSteerSpeed)
      .Field("platformRadius", &CharMovement::platformRadius)
      .Field("tiltAmount", &CharMovement::tiltAmount);
  registry.Register<CharAnimator>("CharAnimator");
  registry.Register<AnimationEventController>("AnimationEventController")
      .Field("leftF", &AnimationEventController::leftF)
      .Field("rightF", &AnimationEventController::rightF)
      .Field("isPlayer", &AnimationEventController::isPlayer);
}

}  // namespace game
