#pragma once

#include "platform/core/Ref.h"

namespace game {

class LevelManager;
class GUIManager;
class AudioManager;
class GameplayManager;
class AnimationManager;
class ShopManager;
class BestAdManager;
class WorldManager;

// The one registry of the game: each manager writes itself into its slot when created and
// clears the slot when destroyed. Components copy the slots once (DuoBehaviour::LoadManagers)
// and never read the registry again.
struct RootManager {
  static inline engine::Ref<LevelManager> levelManager;
  static inline engine::Ref<GUIManager> uiManager;
  static inline engine::Ref<AudioManager> audioManager;
  static inline engine::Ref<GameplayManager> gameplayManager;
  static inline engine::Ref<AnimationManager> animManager;
  static inline engine::Ref<ShopManager> shopManager;
  static inline engine::Ref<BestAdManager> adManager;
  static inline engine::Ref<WorldManager> worldManager;

  // Writes `self` into `slot` at creation; Release clears it again if it still holds `self`.
  template <class T>
  static void Register(engine::Ref<T>& slot, T* self) {
    slot = self;
  }
  template <class T>
  static void Release(engine::Ref<T>& slot, T* self) {
    if (slot.Get() == self) slot.Reset();
  }
};

}  // namespace game
