#include "store/WorldManager.h"

#include <algorithm>

#include "persistence/PlayerPreferences.h"
#include "store/CashierController.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"

namespace game {

namespace {

template <class T>
std::vector<Ref<T>> TaggedComponents(engine::World& world, std::string_view tag) {
  std::vector<Ref<T>> found;
  for (GameObject* object : world.FindObjectsWithTag(tag))
    if (T* component = object->GetComponent<T>()) found.emplace_back(component);
  return found;
}

void SortByUid(std::vector<SaveStatus>& records) {
  std::stable_sort(records.begin(), records.end(), [](const SaveStatus& a, const SaveStatus& b) { return a.uid < b.uid; });
}

template <class T>
std::vector<SaveStatus> ActivatedRecords(const std::vector<Ref<T>>& objects, ProductType T::*type) {
  std::vector<SaveStatus> records;
  for (const auto& object : objects)
    if (object && object->isActivated) records.emplace_back(object->uid, (*object).*type, object->Count());
  return records;
}

}  // namespace

void WorldManager::Awake() { RootManager::Of(GetWorld()).Register(&RootManager::worldManager, this); }
void WorldManager::Start() { LoadManagers(); }
void WorldManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::worldManager, this); }

// Storages are restored before shelves. Regions and purchase zones join this order (regions
// after storages, zones last) once the store has them.
void WorldManager::LoadWorld() {
  CacheWorldObjects();
  LoadStorages();
  LoadShelves();
}

void WorldManager::CacheWorldObjects() {
  engine::World& world = GetWorld();
  storages = TaggedComponents<StorageController>(world, "Storage");
  storageByType.clear();
  for (const auto& storage : storages) storageByType[storage->storageType] = storage;

  shelves = TaggedComponents<ShelfController>(world, "Shelf");
  shelvesByType.clear();
  for (const auto& shelf : shelves) shelvesByType[shelf->shelfType].push_back(shelf);

  auto desks = TaggedComponents<CashierController>(world, "CashierController");
  cashierController = desks.empty() ? nullptr : desks.front();
}

void WorldManager::LoadStorages() {
  auto records = PlayerPreferences::Of(GetWorld()).GetSavedStorages();
  SortByUid(records);
  for (const SaveStatus& record : records)
    for (const auto& storage : storages)
      if (storage && storage->storageType == record.productType && storage->uid == record.uid && !storage->isActivated) {
        storage->ActivateStorage(true);
        storage->FillWith(record.curItem);
      }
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
  for (const auto& shelf : shelves) {
    if (!shelf || shelf->isActivated) continue;
    if (shelf->finishOnStart) shelf->ActivateShelf(true);
    else shelf->DeactivateShelf();
  }
}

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

StorageController* WorldManager::SoleActivatedStorage() const {
  if (ActivatedStorageCount() != 1) return nullptr;
  for (const auto& storage : storages)
    if (storage && storage->isActivated) return storage.Get();
  return nullptr;
}

}  // namespace game
