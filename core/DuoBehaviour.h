#pragma once

#include "core/GameTypes.h"
#include "core/RootManager.h"

namespace game {

// Base of every component that talks to managers: it keeps its own copy of its world's
// registry. The copies are weak, so a manager destroyed with its scene reads as absent, never
// dangling.
class DuoBehaviour : public Component {
 public:
  void LoadManagers();

 protected:
  // The manager a call needs. A scene without it is miswired: development builds stop with a
  // message naming the manager and the object that wanted it; release builds say so once on
  // standard error and skip the call, which is all a player can be offered then.
  template <class T>
  T* Need(const Ref<T>& manager, const char* managerName) const {
    if (T* found = manager.Get()) return found;
    ReportMissing(managerName);
    return nullptr;
  }

  Ref<GUIManager> uiManager;
  Ref<LevelManager> levelManager;
  Ref<AudioManager> audioManager;
  Ref<AnimationManager> animManager;
  Ref<GameplayManager> gameplayManager;
  Ref<ShopManager> shopManager;
  Ref<BestAdManager> adManager;
  Ref<WorldManager> worldManager;

 private:
  void ReportMissing(const char* managerName) const;
  mutable bool reportedMissing_ = false;
};

}  // namespace game
