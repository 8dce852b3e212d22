#pragma once

#include <string>
#include <vector>

#include "core/GameTypes.h"

namespace game {

class GameplayManager;

// A plain view of the player for the state snapshot of the headless runner.
struct PlayerView {
  Vector3 pos{};                  // world position
  std::vector<std::string> hand;  // product type names, bottom first
  MovementType movementType = MovementType::Drag;
};

// False while there is no player.
bool GetPlayerView(const GameplayManager& gameplayManager, PlayerView& out);

}  // namespace game
