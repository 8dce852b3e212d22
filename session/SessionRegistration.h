#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the session's gameplay manager nameable in scene files, as "GameplayManager".
void RegisterSessionComponents(engine::ComponentRegistry& registry);
// Every component of the engine and of the game, as the program reads its scenes with.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
