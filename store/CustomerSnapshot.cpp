/*
 * Copies the customers into plain values in the order of the manager's list. Destroyed entries are
 * skipped, and the views keep no reference to the customers themselves.
 */
#include "store/CustomerSnapshot.h"

#include "gameplay/GameplayManager.h"
#include "store/Customer.h"

namespace game {

std::vector<CustomerView> CustomerViews(const GameplayManager& gameplayManager) {
  std::vector<CustomerView> views;
  for (const auto& customer : gameplayManager.customers) {
    if (!customer) continue;
    views.push_back({customer->state, customer->transform().position(), customer->queueIndex,
                     customer->HandProductTypes(), customer->wantedProductTypes});
  }
  return views;
}

}  // namespace game
