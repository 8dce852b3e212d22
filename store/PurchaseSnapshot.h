#pragma once

#include <string>
#include <vector>

#include "core/GameTypes.h"

namespace game {

class WorldManager;

// Plain views of what coins buy (regions, purchase zones) and of the hired workers, for the
// state snapshot of the headless runner. Points are world positions on the floor that a walk
// reaches from the open floor.
struct RegionView {
  int uid = 0;
  ProductType regionType = ProductType::Meat;
  bool isActivated = false;
  int price = 0;
  Vector3 pos{};
  Vector3 board{};  // in front of the price board, on the marker
};

struct InteractionZoneView {
  int uid = 0;
  InteractionType type = InteractionType::PurchaseCashier;
  int level = 1;
  int maxUpgrade = 1;
  int price = 0;
  bool isPurchased = false;
  Vector3 pos{};  // inside the zone, clear of the person waiting on it
};

struct WorkerView {
  WorkerState state = WorkerState::Idle;
  Vector3 pos{};
  std::vector<std::string> hand;
  int nextStorage = -1;  // the uid of its target storage, -1 for none
  int nextShelf = -1;    // the uid of its target shelf, -1 for none
};

std::vector<RegionView> RegionViews(const WorldManager& worldManager);
std::vector<InteractionZoneView> InteractionZoneViews(const WorldManager& worldManager);
std::vector<WorkerView> WorkerViews(const WorldManager& worldManager);
const char* InteractionTypeName(InteractionType type);
const char* WorkerStateName(WorkerState state);

}  // namespace game
