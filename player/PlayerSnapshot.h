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
  bool isInNextParkour = false;
  std::vector<std::string> basket;  // product type names, in the order they were picked up
  Vector3 velocity{};               // what the movement last gave the body
  bool ringVisible = false;  // the progress ring over its head is shown
  float ringArc = 360.0f;    // its "_Arc2" angle: 360 at rest, running down to 0
};

// False while there is no player.
bool GetPlayerView(const GameplayManager& gameplayManager, PlayerView& out);

}  // namespace game
