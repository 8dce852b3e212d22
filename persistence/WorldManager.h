#pragma once

#include "core/DuoBehaviour.h"

namespace game {

// Keeps the store's world objects (storages, shelves, regions, purchase zones, the cash desk)
// and restores and saves their state. The store objects attach their lists here as they come.
class WorldManager : public DuoBehaviour {
 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
