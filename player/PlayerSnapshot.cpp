#include "player/PlayerSnapshot.h"

#include "store/CharCollector.h"
#include "player/CharMovement.h"
#include "gameplay/GameplayManager.h"

namespace game {

bool GetPlayerView(const GameplayManager& gameplayManager, PlayerView& out) {
  GameObject* player = gameplayManager.player.Get();
  if (!player) return false;
  out.pos = player->transform().position();
  const auto* collector = player->GetComponent<CharCollector>();
  out.hand = collector ? collector->HandTypeNames() : std::vector<std::string>{};
  const auto* movement = player->GetComponent<CharMovement>();
  out.movementType = movement ? movement->movementType : MovementType::Drag;
  return true;
}

}  // namespace game
