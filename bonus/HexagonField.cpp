/*
 * Builds a square floor of tiles from one template when the field starts. A temporary tile is
 * created far away and measured, and TileOffset turns those sizes into a place for each row and
 * column. The tiles are then created as children of the field and given their colours and timings
 * through SetHexagon.
 */
#include "bonus/HexagonField.h"

#include "bonus/HexagonController.h"
#include "core/TransformExtensions.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

namespace game {

namespace {

const Vector3 MEASURING_SPOT{9999.0f, 9999.0f, 9999.0f};

}  // namespace

// With n 3, w 2, d 1.5 and no padding, half is 1: row 0, column 0 lands at x -2, z -1.5, and row
// 1, column 0 at x -1, z 0, half a tile across.
Vector3 HexagonField::TileOffset(int row, int column, int n, float w, float h, float d, float padding) {
  const float shift = row % 2 == 1 ? w * 0.5f : 0.0f;
  const float half = static_cast<float>(n - 1) * 0.5f;
  return {shift + (w + padding) * (static_cast<float>(column) - half), -h * 0.5f,
          (d + padding) * (static_cast<float>(row) - half)};
}

HexagonField::TileSize HexagonField::MeasureTile(const Template& tile) {
  engine::World& world = GetWorld();
  GameObject* probe = engine::Instantiate(world, tile, MEASURING_SPOT, tile.root().rotation);
  // The same scale SetHexagon gives the real tiles, so the measured bounds match the floor that
  // gets built.
  probe->transform().SetLocalScale({hexagonSize, hexagonHeight, hexagonSize});
  TileSize size;
  if (auto* body = probe->GetComponent<engine::Renderer>()) {
    const Vector3 b = body->bounds().size();
    size.width = b.x;
    size.height = b.y;
  }
  // Rows are spaced by the depth of this inner object and not by the tile's own bounds. If it is
  // absent, innerDepth stays 0 and only the padding separates the rows.
  if (GameObject* inner = TransformExtensions::FindObjectWithName(probe->transform(), INNER_SIZE_NAME))
    if (auto* renderer = inner->GetComponent<engine::Renderer>()) size.innerDepth = renderer->bounds().size().z;
  world.Destroy(probe);
  return size;
}

void HexagonField::Start() {
  LoadManagers();
  if (hexagonTemplate.empty()) return;
  engine::World& world = GetWorld();
  const TemplateRef tileTemplate = world.GetService<engine::Resources>().LoadTemplate(hexagonTemplate);
  const TileSize tile = MeasureTile(*tileTemplate);
  if (fieldSize <= 0) return;

  const Quaternion rotation = tileTemplate->root().rotation;
  const Vector3 scale{hexagonSize, hexagonHeight, hexagonSize};
  // Laid around the field itself, so a field can stand anywhere on a path.
  const Vector3 centre = transform().position();
  // The field's rotation turns the grid of positions; the rotation passed for each tile is the
  // template's own.
  const Quaternion turn = transform().rotation();
  for (int r = 0; r < fieldSize; ++r) {
    for (int c = 0; c < fieldSize; ++c) {
      const Vector3 at = centre + turn * TileOffset(r, c, fieldSize, tile.width, tile.height, tile.innerDepth,
                                                    hexagonPadding);
      GameObject* made = engine::Instantiate(world, *tileTemplate, at, rotation, &transform());
      if (auto* hexagon = made->GetComponent<HexagonController>())
        hexagon->SetHexagon(baseColor, outlineColor, touchedColor, hexagonDecayTime, isRegenerating, regenTime,
                            scale);
    }
  }
}

}  // namespace game
