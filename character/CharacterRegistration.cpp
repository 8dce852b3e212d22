/*
 * Ties the character's component classes, and the members that can be set from data, to fixed
 * string names in the engine's registry.
 */
#include "character/CharacterRegistration.h"

#include "character/AnimationEventController.h"
#include "character/CharAnimator.h"
#include "character/CharEquipment.h"
#include "character/EyeBlink.h"
#include "character/FaceCamera.h"
#include "character/NameController.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/TextLabel.h"

namespace game {

// The strings are what scene and template files refer to, so they have to stay as they are even
// when a C++ class or member is renamed.
void RegisterCharacterComponents(engine::ComponentRegistry& registry) {
  registry.Register<CharAnimator>("CharAnimator");
  registry.Register<AnimationEventController>("AnimationEventController")
      .Field("leftF", &AnimationEventController::leftF)
      .Field("rightF", &AnimationEventController::rightF)
      .Field("isPlayer", &AnimationEventController::isPlayer);
  // No fields are exposed: the places, the worn items and the player flag are filled in by the
  // component's own Awake and EquipItem.
  registry.Register<CharEquipment>("CharEquipment");
  registry.Register<NameController>("NameController")
      .Field("flagIcon", &NameController::flagIcon)
      .Field("textName", &NameController::textName)
      .Field("randomizeFlag", &NameController::randomizeFlag)
      .Field("charName", &NameController::charName)
      .Field("flagIcons", &NameController::flagIcons)
      .Field("randomizeName", &NameController::randomizeName)
      .Field("showPlayerName", &NameController::showPlayerName);
  // Both eyes must be assigned through these fields, as EyeBlink does not search for them and
  // stops blinking if either is absent.
  registry.Register<EyeBlink>("EyeBlink").Field("eye1", &EyeBlink::eye1).Field("eye2", &EyeBlink::eye2);
  // Needs no fields, because it finds the main camera by tag.
  registry.Register<FaceCamera>("FaceCamera");
}

}  // namespace game
