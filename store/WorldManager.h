#pragma once

#include <map>
#include <vector>

#include "core/DuoBehaviour.h"

namespace game {

class CashierController;
class InteractionZone;
class RegionController;
class ShelfController;
class StorageController;
class Worker;

// Keeps the store's world objects once the level is built (storages, shelves, regions,
// purchase zones, the cash desk), restores their saved state and writes it back. Storages and
// shelves are matched to their records by id and type together.
class WorldManager : public DuoBehaviour {
 public:
  std::vector<Ref<RegionController>> regions;
  std::vector<Ref<StorageController>> storages;
  // The last storage found of each type: where products of that type are sent back.
  std::map<ProductType, Ref<StorageController>> storageByType;
  std::vector<Ref<ShelfController>> shelves;
  std::map<ProductType, std::vector<Ref<ShelfController>>> shelvesByType;
  std::vector<Ref<InteractionZone>> interactionZones;
  // Appended by the purchase zone that hires a worker; never shortened.
  std::vector<Ref<Worker>> workers;
  Ref<CashierController> cashierController;

  // Right after the level template is built: storages, regions, shelves, then the purchase
  // zones (which end with the upgrade zones).
  void LoadWorld();
  void CacheWorldObjects();
  void LoadStorages();
  void LoadRegions();
  void LoadShelves();
  void LoadInteractionZones();
  void LoadUpgradeZones();
  void SaveStorages();
  void SaveShelves();
  void SaveRegions();
  void SaveInteractionZones();

  int ActivatedStorageCount() const;
  int ActivatedShelfCount() const;
  // The one activated storage, or none when there are none or several.
  StorageController* SoleActivatedStorage() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
