#pragma once

#include <string>
#include <vector>

#include "core/GameTypes.h"

namespace game {

class WorldManager;

// Plain views of the store's objects for the state snapshot of the headless runner.
// Positions are world positions.
struct StorageView {
  int uid = 0;
  ProductType storageType = ProductType::Meat;
  bool isActivated = false;
  int count = 0;
  Vector3 pos{};
  Vector3 interactZone{};  // the zone marker
};

struct ShelfView {
  int uid = 0;
  ProductType shelfType = ProductType::Meat;
  bool isActivated = false;
  int count = 0;
  int price = 0;
  bool finishOnStart = false;
  Vector3 pos{};
  Vector3 placeZone{};
};

struct CashDeskView {
  Vector3 pos{};
  Vector3 zone{};  // inside the zone volume, on the floor: where the player stands to take payment
  std::string ledText;
};

struct CoinView {
  Vector3 pos{};
  bool tagged = false;  // carries the tag "Coin": it can be collected
};

std::vector<StorageView> StorageViews(const WorldManager& worldManager);
std::vector<ShelfView> ShelfViews(const WorldManager& worldManager);
// False when the store has no cash desk.
bool GetCashDeskView(const WorldManager& worldManager, CashDeskView& out);
std::vector<CoinView> CoinsOnFloor(const WorldManager& worldManager);

}  // namespace game
