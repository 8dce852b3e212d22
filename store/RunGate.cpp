/*
 * Decides whether the run may start by testing for obstacles one after another and returning the
 * text of the first. It only reads the state, so it can be asked repeatedly.
 */
#include "store/RunGate.h"

#include <algorithm>

#include "gameplay/GameplayManager.h"
#include "store/CharCollector.h"
#include "store/StorageController.h"
#include "store/TutorialController.h"
#include "store/WorldManager.h"

namespace game {

std::optional<std::string> RunRefusal(const GameplayManager* gameplay, const WorldManager* world,
                                      const CharCollector* playerCollector) {
  // A missing manager or tutorial skips this test, as a missing collector skips the next.
  if (gameplay && gameplay->tutorialController &&
      gameplay->tutorialController->tutorialStep < TutorialController::LAST_STEP)
    return "Follow the tutorial!";
  if (playerCollector && !playerCollector->productsInHand.empty()) return "Empty your hands!";
  // One open storage with a single free place is enough; without a world there is no room, and the
  // run is refused.
  const bool room = world && std::any_of(world->storages.begin(), world->storages.end(), [](const Ref<StorageController>& s) {
                      return s && s->isActivated && s->Count() < StorageController::MAX_CAPACITY;
                    });
  if (!room) return "Storages are full already!";
  return std::nullopt;
}

}  // namespace game
