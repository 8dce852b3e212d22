#pragma once

#include <vector>

#include "core/GameTypes.h"

namespace game {

class GameplayManager;

// A plain view of one customer for the state snapshot of the headless runner.
struct CustomerView {
  CustomerState state = CustomerState::Queue;
  Vector3 pos{};  // world position
  int queueIndex = -1;
  std::vector<ProductType> hand;  // bottom first
  std::vector<ProductType> wantedProductTypes;
};

// The customers of the store, in order of creation.
std::vector<CustomerView> CustomerViews(const GameplayManager& gameplayManager);

}  // namespace game
