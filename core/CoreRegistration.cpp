/*
 * Registers the core's enums first and then its components, ending with the audio manager through
 * its own function. Enum values and fields are matched to data by the strings given here.
 */
#include "core/CoreRegistration.h"

#include "core/AnimationManager.h"
#include "core/AudioManagerRegistration.h"
#include "core/FrameRateLimiter.h"
#include "core/Rotate.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  // These spellings match those of ProductTypeName, which is a separate list; a new product type
  // has to be added to both.
  registry.RegisterEnum<ProductType>("ProductType", {{"Meat", ProductType::Meat},
                                                     {"Fruit", ProductType::Fruit},
                                                     {"Dairy", ProductType::Dairy},
                                                     {"Snack", ProductType::Snack},
                                                     {"Drink", ProductType::Drink},
                                                     {"Food", ProductType::Food}});
  // The strings are the spellings that data files use, so renaming an enumerator in C++ must leave
  // its string alone.
  registry.RegisterEnum<GameType>("GameType", {{"Normal", GameType::Normal}, {"Race", GameType::Race}, {"None", GameType::None}});
  registry.RegisterEnum<ControllerType>("ControllerType", {{"DragSideWays", ControllerType::DragSideWays},
                                                           {"DragFourWays", ControllerType::DragFourWays},
                                                           {"TapToStart", ControllerType::TapToStart},
                                                           {"HoldToPlay", ControllerType::HoldToPlay}});
  // Has no fields, since its pending calls exist only while the game runs.
  registry.Register<AnimationManager>("AnimationManager");
  // The default of 9999 means no cap; a scene gets one by setting a value below 60.
  registry.Register<FrameRateLimiter>("FrameRateLimiter").Field("MaxFrames", &FrameRateLimiter::MaxFrames);
  registry.Register<Rotate>("Rotate").Field("speed", &Rotate::speed).Field("eulerAngles", &Rotate::eulerAngles);
  // Brings in the audio table rows along with the manager, so callers need only this one function
  // for the core.
  RegisterAudioManager(registry);
}

}  // namespace game
