#pragma once

#include "core/GameTypes.h"
#include "core/RootManager.h"

namespace game {

// Base of every component that talks to managers: it keeps its own copy of the registry.
// The copies are weak, so a manager destroyed with its scene reads as absent, never dangling.
class DuoBehaviour : public Component {
 public:
  void LoadManagers();

 protected:
  Ref<GUIManager> uiManager;
  Ref<LevelManager> levelManager;
  Ref<AudioManager> audioManager;
  Ref<AnimationManager> animManager;
  Ref<GameplayManager> gameplayManager;
  Ref<ShopManager> shopManager;
  Ref<BestAdManager> adManager;
  Ref<WorldManager> worldManager;
};

}  // namespace game
