#pragma once

#include <string>

#include "core/DuoBehaviour.h"
#include "platform/math/Color.h"
#include "platform/resources/Template.h"

namespace game {

// A floor of hexagonal tiles on the bonus run, laid out at the first frame in an offset grid
// of fieldSize rows of fieldSize tiles around the field's own position. Every value comes from
// the scene.
class HexagonField : public DuoBehaviour {
 public:
  static constexpr const char* INNER_SIZE_NAME = "InnerSize";

  // The tile's template, by resource path.
  std::string hexagonTemplate;
  int fieldSize = 0;
  float hexagonSize = 1.0f;
  float hexagonHeight = 1.0f;
  float hexagonPadding = 0.0f;
  Color baseColor = Color::White();
  Color outlineColor = Color::White();
  Color touchedColor = Color::White();
  float hexagonDecayTime = 0.0f;
  bool isRegenerating = false;
  float regenTime = 0.0f;

  // Where the tile of row r, column c goes, relative to the field, for a tile of width W,
  // height H and inner depth D (odd rows shift by half a tile, so the tiles interlock).
  static Vector3 TileOffset(int row, int column, int n, float w, float h, float d, float padding);

 protected:
  void Start() override;

 private:
  struct TileSize {
    float width = 0, height = 0, innerDepth = 0;
  };
  TileSize MeasureTile(const Template& tile);
};

}  // namespace game
