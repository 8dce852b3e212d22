/*
 * Gives the component registry a name for each bonus obstacle type and pairs the names of its
 * adjustable values with pointers to the members that hold them.
 */
#include "bonus/BonusRegistration.h"

#include "bonus/BladeSweep.h"
#include "bonus/HexagonController.h"
#include "bonus/HexagonField.h"
#include "bonus/Sliceable.h"
#include "bonus/Slicer.h"
#include "platform/reflect/ComponentRegistry.h"

namespace game {

// The strings are independent of the C++ names: renaming a member leaves its field name as it was,
// while changing a string breaks data that uses the old one.
void RegisterBonusComponents(engine::ComponentRegistry& registry) {
  registry.Register<Slicer>("Slicer").Field("origin", &Slicer::origin).Field("direction", &Slicer::direction);
  // Only the settings are exposed; sliceId, lastSliceTime and sliceCount are running state kept by
  // the component itself.
  registry.Register<Sliceable>("Sliceable")
      .Field("delayBetweenSlices", &Sliceable::delayBetweenSlices)
      .Field("maxSliceCount", &Sliceable::maxSliceCount);
  registry.Register<BladeSweep>("BladeSweep")
      .Field("sweepAngle", &BladeSweep::sweepAngle)
      .Field("sweepDuration", &BladeSweep::sweepDuration)
      .Field("wakeDistance", &BladeSweep::wakeDistance);
  // Has no fields because HexagonField hands each tile its values through SetHexagon.
  registry.Register<HexagonController>("HexagonController");
  registry.Register<HexagonField>("HexagonField")
      .Field("hexagonTemplate", &HexagonField::hexagonTemplate)
      .Field("fieldSize", &HexagonField::fieldSize)
      .Field("hexagonSize", &HexagonField::hexagonSize)
      .Field("hexagonHeight", &HexagonField::hexagonHeight)
      .Field("hexagonPadding", &HexagonField::hexagonPadding)
      .Field("baseColor", &HexagonField::baseColor)
      .Field("outlineColor", &HexagonField::outlineColor)
      .Field("touchedColor", &HexagonField::touchedColor)
      .Field("hexagonDecayTime", &HexagonField::hexagonDecayTime)
      .Field("isRegenerating", &HexagonField::isRegenerating)
      .Field("regenTime", &HexagonField::regenTime);
}

}  // namespace game
