#include "character/CharacterRegistration.h"

#include "character/AnimationEventController.h"
#include "character/CharAnimator.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharAnimator>("CharAnimator");
  registry.Register<AnimationEventController>("AnimationEventController")
      .Field("leftF", &AnimationEventController::leftF)
      .Field("rightF", &AnimationEventController::rightF)
      .Field("isPlayer", &AnimationEventController::isPlayer);
}

}  // namespace game
