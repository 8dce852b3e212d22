#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes AudioManager and its two table rows nameable in scene files.
void RegisterAudioManager(engine::ComponentRegistry& registry);

}  // namespace game
