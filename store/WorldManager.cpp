/*
 * Collects the store's objects by tag, then replays the saved records on them and closes storages,
 * shelves and regions that stay unopened. CacheWorldObjects has to run first, since the loaders
 * and savers work on the lists it fills. The isActivated and isPurchased flags tie both directions
 * together: loading skips objects that already have them set, and saving writes just the objects
 * that have them. An object without a record is therefore one that was not open when the state was
 * saved.
 */
#include "store/WorldManager.h"

#include <algorithm>

#include "persistence/PlayerPreferences.h"
#include "gameplay/GameplayManager.h"
#include "store/CashierController.h"
#include "store/InteractionZone.h"
#include "store/RegionController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"

namespace game {

namespace {

// Tagged objects that lack the component are left out, so the returned list has no null entries
// when it is built.
template <class T>
std::vector<Ref<T>> TaggedComponents(engine::World& world, std::string_view tag) {
  std::vector<Ref<T>> found;
  for (GameObject* object : world.FindObjectsWithTag(tag))
    if (T* component = object->GetComponent<T>()) found.emplace_back(component);
  return found;
}

// A uid may occur under several product types. The stable sort keeps such records in their saved
// order: uids 3 (A), 1, 3 (B) become 1, 3 (A), 3 (B).
void SortByUid(std::vector<SaveStatus>& records) {
  std::stable_sort(records.begin(), records.end(), [](const SaveStatus& a, const SaveStatus& b) { return a.uid < b.uid; });
}

// The member pointer names the field that holds the product type, so one template serves
// storageType and shelfType. The objects also need uid, isActivated and Count().
template <class T>
std::vector<SaveStatus> ActivatedRecords(const std::vector<Ref<T>>& objects, ProductType T::*type) {
  std::vector<SaveStatus> records;
  for (const auto& object : objects)
    if (object && object->isActivated) records.emplace_back(object->uid, (*object).*type, object->Count());
  return records;
}

}  // namespace

// Paired with the release in OnDestroy, so that the root does not go on listing a manager that is
// gone.
void WorldManager::Awake() { RootManager::Of(GetWorld()).Register(&RootManager::worldManager, this); }
void WorldManager::Start() { LoadManagers(); }
void WorldManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::worldManager, this); }

// Storages are restored before regions open (a region opens the storage of its type), shelves
// after regions (a region shows its shelves), purchase zones last.
void WorldManager::LoadWorld() {
  CacheWorldObjects();
  // Were a region to open its storage first, that storage would already be activated, LoadStorages
  // would skip its record and the saved count would be lost.
  LoadStorages();
  LoadRegions();
  LoadShelves();
  LoadInteractionZones();
}

void WorldManager::CacheWorldObjects() {
  engine::World& world = GetWorld();
  storages = TaggedComponents<StorageController>(world, "Storage");
  storageByType.clear();
  // Assignment overwrites, so two storages of one type leave the later one in the map, while the
  // storages list keeps both.
  for (const auto& storage : storages) storageByType[storage->storageType] = storage;

  shelves = TaggedComponents<ShelfController>(world, "Shelf");
  shelvesByType.clear();
  for (const auto& shelf : shelves) shelvesByType[shelf->shelfType].push_back(shelf);

  regions = TaggedComponents<RegionController>(world, "Region");
  interactionZones = TaggedComponents<InteractionZone>(world, "InteractionZone");

  auto desks = TaggedComponents<CashierController>(world, "CashierController");
  // With several desks the first one found is used; with none the reference is null, and users
  // have to test it.
  cashierController = desks.empty() ? nullptr : desks.front();
}

void WorldManager::LoadStorages() {
  // Records are replayed in uid order, whatever order they were saved in. A record needs both type
  // and uid to match, and once a storage is activated a further record for it is ignored, so its
  // stock is not filled twice.
  auto records = PlayerPreferences::Of(GetWorld()).GetSavedStorages();
  SortByUid(records);
  for (const SaveStatus& record : records)
    for (const auto& storage : storages)
      if (storage && storage->storageType == record.productType && storage->uid == record.uid && !storage->isActivated) {
        storage->ActivateStorage(true);
        storage->FillWith(record.curItem);
      }
  // Runs after the last record, when the storages still closed are known to have none.
  for (const auto& storage : storages)
    if (storage && !storage->isActivated) storage->DeactivateStorage();
}

void WorldManager::LoadShelves() {
  auto records = PlayerPreferences::Of(GetWorld()).GetSavedShelves();
  SortByUid(records);
  for (const SaveStatus& record : records)
    for (const auto& shelf : shelves)
      if (shelf && shelf->shelfType == record.productType && shelf->uid == record.uid && !shelf->isActivated) {
        shelf->ActivateShelf(true);
        shelf->FillWith(record.curItem);
      }
  // A shelf with finishOnStart opens even without a record, but then gets no stock here. If it has
  // a record, the loop above has already opened it with its saved count, and this pass leaves it
  // alone.
  for (const auto& shelf : shelves) {
    if (!shelf || shelf->isActivated) continue;
    if (shelf->finishOnStart) shelf->ActivateShelf(true);
    else shelf->DeactivateShelf();
  }
}

void WorldManager::LoadRegions() {
  // Regions are matched by uid alone, unlike storages and shelves. A uid saved twice does no harm,
  // as the second finds the region already activated.
  auto ids = PlayerPreferences::Of(GetWorld()).GetSavedUIDsForType(PlayerPreferences::UNLOCKED_REGIONS);
  std::sort(ids.begin(), ids.end());
  for (int id : ids)
    for (const auto& region : regions)
      if (region && region->uid == id && !region->isActivated) region->ActivateRegion(true);
  for (const auto& region : regions)
    if (region && !region->isActivated) region->DeactivateRegion();
}

// Replays purchases in uid order. Unlike the other loaders it has no closing pass: a zone that was
// not purchased is left as it is.
void WorldManager::LoadInteractionZones() {
  auto ids = PlayerPreferences::Of(GetWorld()).GetSavedUIDsForType(PlayerPreferences::INTERACTION_STATUS);
  std::sort(ids.begin(), ids.end());
  for (int id : ids)
    for (const auto& zone : interactionZones)
      if (zone && zone->uid == id && !zone->isPurchased) zone->CompletePurchase(true);
  // Comes last, so that zones shown or hidden by the purchases above are judged by their final
  // visibility.
  LoadUpgradeZones();
}

void WorldManager::LoadUpgradeZones() {
  // The world may be loaded before Start has fetched the managers, so they are fetched here when
  // needed.
  if (!gameplayManager) LoadManagers();
  if (!Need(gameplayManager, "gameplayManager")) return;
  const GameplayManager& levels = *gameplayManager;
  for (const auto& zone : interactionZones) {
    // Hidden zones are passed over and do not receive their level in this call.
    if (!zone || !zone->gameObject().activeInHierarchy()) continue;
    switch (zone->type) {
      case InteractionType::UpgradePlayerStack:
        zone->UpdateUpgradeLevel(levels.playerStackLevel, true);
        break;
      case InteractionType::UpgradeWorkerStack:
        zone->UpdateUpgradeLevel(levels.workerStackLevel, true);
        break;
      case InteractionType::UpgradeChargeSpeed:
        zone->UpdateUpgradeLevel(levels.playerChargeSpeedLevel, true);
        break;
      case InteractionType::UpgradeWorkerSpeed:
        zone->UpdateUpgradeLevel(levels.workerMoveSpeedLevel, true);
        break;
      // Hiring zones have no upgrade level to show.
      case InteractionType::PurchaseCashier:
      case InteractionType::PurchaseWorker:
        break;
    }
  }
}

// Writes uids in list order; LoadRegions sorts them again, so the order in the save does not
// matter.
void WorldManager::SaveRegions() {
  std::vector<int> ids;
  for (const auto& region : regions)
    if (region && region->isActivated) ids.push_back(region->uid);
  PlayerPreferences::Of(GetWorld()).SaveUIDsForType(ids, PlayerPreferences::UNLOCKED_REGIONS);
}

void WorldManager::SaveInteractionZones() {
  std::vector<int> ids;
  for (const auto& zone : interactionZones)
    if (zone && zone->isPurchased) ids.push_back(zone->uid);
  PlayerPreferences::Of(GetWorld()).SaveUIDsForType(ids, PlayerPreferences::INTERACTION_STATUS);
}

// The count is saved with each open storage, so stock changes reach the save when this is called,
// not by themselves.
void WorldManager::SaveStorages() {
  PlayerPreferences::Of(GetWorld()).SaveStorages(ActivatedRecords(storages, &StorageController::storageType));
}

void WorldManager::SaveShelves() {
  PlayerPreferences::Of(GetWorld()).SaveShelves(ActivatedRecords(shelves, &ShelfController::shelfType));
}

int WorldManager::ActivatedStorageCount() const {
  return static_cast<int>(std::count_if(storages.begin(), storages.end(), [](const auto& s) { return s && s->isActivated; }));
}

int WorldManager::ActivatedShelfCount() const {
  return static_cast<int>(std::count_if(shelves.begin(), shelves.end(), [](const auto& s) { return s && s->isActivated; }));
}

// Callers have to handle null, which stands for two open storages as well as for none. The count
// is taken first because the loop alone would return the first of several.
StorageController* WorldManager::SoleActivatedStorage() const {
  if (ActivatedStorageCount() != 1) return nullptr;
  for (const auto& storage : storages)
    if (storage && storage->isActivated) return storage.Get();
  return nullptr;
}

}  // namespace game
