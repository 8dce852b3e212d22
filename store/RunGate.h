#pragma once

#include <optional>
#include <string>

namespace game {

class CharCollector;
class GameplayManager;
class WorldManager;

// Why the player may not set off on the run now, as the game tells it; none when the run may
// start. Tested in this order: a tutorial not yet at its last step, products in the hand, no
// open storage with room for what the run brings. The start line and the door to the run ask
// the same question.
std::optional<std::string> RunRefusal(const GameplayManager* gameplay, const WorldManager* world,
                                      const CharCollector* playerCollector);

}  // namespace game
