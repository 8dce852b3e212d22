#pragma once

#include "platform/core/Ref.h"

namespace engine {
class World;
}

namespace game {

class LevelManager;
class GUIManager;
class AudioManager;
class GameplayManager;
class AnimationManager;
class ShopManager;
class BestAdManager;
class WorldManager;

// The registry of one game: a service of its world, so two games in one process never see
// each other's managers. Each manager writes itself into its slot when created and clears the
// slot when destroyed. Components copy the slots once (DuoBehaviour::LoadManagers) and never
// read the registry again.
class RootManager {
 public:
  explicit RootManager(engine::World& /*world*/) {}
  static RootManager& Of(engine::World& world);

  engine::Ref<LevelManager> levelManager;
  engine::Ref<GUIManager> uiManager;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<GameplayManager> gameplayManager;
  engine::Ref<AnimationManager> animManager;
  engine::Ref<ShopManager> shopManager;
  engine::Ref<BestAdManager> adManager;
  engine::Ref<WorldManager> worldManager;

  // A world that holds only some of the managers on purpose (a test of one part, a template
  // built alone): a missing manager is then skipped without a word. In the game's own scene
  // every manager must exist, and a missing one is reported (DuoBehaviour::Need).
  bool partialScene = false;

  template <class T>
  void Register(engine::Ref<T> RootManager::*slot, T* self) {
    this->*slot = self;
  }
  // Clears the slot only while it still holds `self`.
  template <class T>
  void Release(engine::Ref<T> RootManager::*slot, T* self) {
    if ((this->*slot).Get() == self) (this->*slot).Reset();
  }
};

}  // namespace game
