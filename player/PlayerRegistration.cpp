/*
 * Binds the two player components to the names used in data and lists the fields that data can
 * set.
 */
#include "player/PlayerRegistration.h"

#include "platform/reflect/ComponentRegistry.h"
#include "player/CharInteractor.h"
#include "player/CharMovement.h"
#include "ui/ProgressController.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  // Only the ring is set from data; the collector is looked up in Start, and the contact
  // references change during play.
  registry.Register<CharInteractor>("CharInteractor").Field("progressCircle", &CharInteractor::progressCircle);
  // Tuning values only: touch state, heading and movement mode are left out.
  registry.Register<CharMovement>("CharMovement")
      .Field("gravity", &CharMovement::gravity)
      .Field("touchWidthPercent", &CharMovement::touchWidthPercent)
      .Field("dragMoveSpeed", &CharMovement::dragMoveSpeed)
      .Field("slideMoveSpeed", &CharMovement::slideMoveSpeed)
      .Field("steerSpeed", &CharMovement::steerSpeed)
      .Field("maxSteerSpeed", &CharMovement::maxSteerSpeed)
      .Field("platformRadius", &CharMovement::platformRadius)
      .Field("tiltAmount", &CharMovement::tiltAmount);
}

}  // namespace game
