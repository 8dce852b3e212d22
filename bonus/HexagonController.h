#pragma once

#include "core/GameTypes.h"
#include "platform/render/Material.h"

namespace game {

// One tile of a hexagon field. Stood on, it fades to its touched colour, then sinks, shrinks
// away and greys; a regenerating tile comes back after a while.
class HexagonController : public Component {
 public:
  static constexpr float FALL_DEPTH = 2.5f;
  static constexpr float FALL_DURATION = 1.0f;
  static constexpr float REGEN_DURATION = 1.0f;

  Color baseColor = Color::White();
  Color outlineColor = Color::White();
  Color touchedColor = Color::White();
  float hexagonDecayTime = 0.0f;
  float regenTime = 0.0f;
  bool isRegenerating = false;
  bool isTouched = false;
  Vector3 baseScale{1.0f, 1.0f, 1.0f};
  // The tile's own base and outline materials.
  engine::MaterialRef baseRenderer;
  engine::MaterialRef outlineRenderer;

  void SetHexagon(Color setBaseColor, Color setOutlineColor, Color setTouchedColor, float setHexagonDecayTime,
                  bool setIsRegenerating, float setRegenTime, Vector3 setBaseScale);
  // The player stands on the tile; called every physics step it does, acts once per fall.
  void HexagonTouched();

 private:
  void Fall();
  void ComeBack(float restY);
};

}  // namespace game
