#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"

namespace game {

class AudioManager;
class GameplayManager;

// Plain views of the bonus run for the state snapshot of the headless runner. Positions are
// world positions.
struct PathView {
  std::string name;  // the number of its template
  Vector3 pos{};
};

struct RunProductView {
  ProductType productType = ProductType::Meat;
  int price = 0;
  Vector3 pos{};
};

struct ParkourView {
  std::optional<PathView> next;
  std::optional<PathView> past;
  std::string levelText;
  bool runnerInvisibleWall = false;  // active: the way onto the path is shut
  // Where the next path's lines can be touched: on the floor of the platform under them.
  std::optional<Vector3> startLine;
  std::optional<Vector3> finishLine;
  std::vector<RunProductView> products;  // still lying on the next path
  int traps = 0;                         // on the next path
  // What each trap of the next path covers of the floor, as a runner sees it coming.
  struct Area {
    float minX, minZ, maxX, maxZ;
  };
  std::vector<Area> trapAreas;
};

struct HexagonFieldView {
  int fieldSize = 0;
  int touched = 0;  // tiles stood on and not yet back
};

struct SliceablesView {
  int count = 0;  // every sliceable object, whole or a piece
  int cut = 0;    // the pieces of a cut
};

ParkourView GetParkourView(const GameplayManager& gameplayManager);
std::vector<HexagonFieldView> HexagonFieldViews(const engine::World& world);
SliceablesView GetSliceablesView(const engine::World& world);
// The names of the music tracks playing now, in the order of the audio manager's table.
std::vector<std::string> PlayingMusic(const AudioManager& audioManager);

}  // namespace game
