// The customer spawning of the session and the two operations on every person at once.
#include <algorithm>
#include <vector>

#include "gameplay/EconomyTable.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/resources/Instantiate.h"
#include "session/PlaySession.h"
#include "store/Customer.h"
#include "store/ShelfController.h"
#include "store/WorldManager.h"

namespace game {

namespace {

constexpr int QUEUE_PLACES = 10;

// When the next customer comes and whether there is room: the game's own numbers unless an
// economy table gives others. The pause shortens by a second for every few shelves open.
struct SpawnRules {
  int maxQueueing = 7;
  int maxWaiting = 6;
  int maxCustomers = 30;
  int basePause = 9;
  int minPause = 4;
  int shelvesPerPauseStep = 2;
};

SpawnRules RulesOf(const EconomyTable* table) {
  SpawnRules rules;
  if (!table) return rules;
  const EconomyTable::Customers& given = table->customers;
  rules.maxQueueing = given.maxQueueing.value_or(rules.maxQueueing);
  rules.maxWaiting = given.maxWaiting.value_or(rules.maxWaiting);
  rules.maxCustomers = given.maxCustomers.value_or(rules.maxCustomers);
  rules.basePause = given.basePause.value_or(rules.basePause);
  rules.minPause = given.minPause.value_or(rules.minPause);
  rules.shelvesPerPauseStep = given.shelvesPerPauseStep.value_or(rules.shelvesPerPauseStep);
  return rules;
}

int ActivatedShelfCount(const WorldManager* worldManager) {
  if (!worldManager) return 0;
  return static_cast<int>(std::count_if(worldManager->shelves.begin(), worldManager->shelves.end(),
                                        [](const auto& shelf) { return shelf && shelf->isActivated; }));
}

int CountInState(const std::vector<Ref<Customer>>& customers, CustomerState state) {
  return static_cast<int>(
      std::count_if(customers.begin(), customers.end(), [state](const auto& c) { return c && c->state == state; }));
}

// The smallest place of the entrance line that no queueing customer holds, or -1.
int FreeQueuePlace(const std::vector<Ref<Customer>>& customers) {
  std::vector<bool> taken(QUEUE_PLACES, false);
  for (const auto& c : customers)
    if (c && c->state == CustomerState::Queue && c->queueIndex >= 0 && c->queueIndex < QUEUE_PLACES)
      taken[static_cast<size_t>(c->queueIndex)] = true;
  auto free = std::find(taken.begin(), taken.end(), false);
  return free == taken.end() ? -1 : static_cast<int>(free - taken.begin());
}

}  // namespace

Routine PlaySession::SpawnCustomersIfNecessary() {
  isCustomerSystemRunning = true;
  const SpawnRules rules = RulesOf(EconomyTable::In(GetWorld()));
  int pause = std::max(rules.minPause,
                       rules.basePause - ActivatedShelfCount(Need(worldManager, "worldManager")) / rules.shelvesPerPauseStep);
  if (GetWorld().random().Range(0, 4) == 0) pause /= 2;
  co_await WaitSeconds{static_cast<float>(pause)};

  // Customers destroyed with the store (not by leaving) leave empty entries behind.
  std::erase_if(customers, [](const Ref<Customer>& c) { return !c; });
  bool roomInLine = CountInState(customers, CustomerState::Queue) <= rules.maxQueueing &&
                    CountInState(customers, CustomerState::WaitAtBuyZone) <= rules.maxWaiting &&
                    static_cast<int>(customers.size()) < rules.maxCustomers;
  auto customerTemplate = templates.find("Customer");
  // Once the session has torn the store down there is nowhere to put a customer.
  bool storeStands = peopleWorld && world && customerTemplate != templates.end() && customerTemplate->second;
  int place = FreeQueuePlace(customers);
  if (roomInLine && storeStands && place >= 0) {
    GameObject* o = engine::Instantiate(GetWorld(), *customerTemplate->second, customerSpawnPoint(),
                                        Quaternion::Identity(), &peopleWorld->transform());
    if (Customer* customer = o->GetComponent<Customer>()) {
      customer->queueIndex = place;
      o->transform().SetPosition(o->transform().position() - o->transform().forward() * static_cast<float>(place));
      customers.push_back(customer);
    } else {
      GetWorld().Destroy(o);
    }
  }

  // Without the store its lists are empty: writing them would wipe the saved stock.
  if (Need(worldManager, "worldManager") && world) {
    worldManager->SaveStorages();
    worldManager->SaveShelves();
  }
  isCustomerSystemRunning = false;
  StartRoutine(SpawnCustomersIfNecessary());
}

// A worker is a Bot as well; it is reached through that base, which is all these operations
// touch.
template <class Action>
void PlaySession::ForEachPerson(Action action) {
  for (const auto& c : customers)
    if (c) action(*c);
  WorldManager* wm = Need(worldManager, "worldManager");
  if (!wm) return;
  for (const auto& w : wm->workers)
    if (auto* bot = dynamic_cast<Bot*>(engine::ResolveEntity(wm->world(), w.Id()))) action(*bot);
}

void PlaySession::UpdatePeopleActivity(bool isEnabled) {
  ForEachPerson([isEnabled](Bot& person) {
    if (person.agent) person.agent->SetEnabled(isEnabled);
  });
}

void PlaySession::MovePeopleBy(Vector3 delta) {
  ForEachPerson([delta](Bot& person) {
    person.nextPoint += delta;
    if (!person.agent) return;
    person.agent->Warp(person.transform().position() + delta);
    person.agent->SetEnabled(true);
  });
}

}  // namespace game
