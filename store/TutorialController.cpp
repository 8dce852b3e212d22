/*
 * Keeps a step counter that moves forward, and on each change shows that step's guide and types
 * its text. TutorialStep is the one place that raises the counter: callers report progress through
 * it, and Update uses it to pass a step that CannotBeDone finds hopeless. The guide point is
 * looked up in the live store once, on entry to a step, so the guide then stays put until the next
 * one. The hopelessness checks build on each other: buying depends on selling, and selling on
 * carrying.
 */
#include "store/TutorialController.h"

#include <algorithm>
#include <climits>

#include "core/TransformExtensions.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "store/CashierController.h"
#include "store/CharCollector.h"
#include "store/Customer.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/Worker.h"
#include "store/WorldManager.h"

namespace game {

namespace {

constexpr const char* START_LINE_TAG = "StartLine";

// The hand list may contain empty slots, so its size proves nothing; one live product is needed.
// No collector counts as an empty hand.
bool Holds(const CharCollector* collector) {
  if (!collector) return false;
  return std::any_of(collector->productsInHand.begin(), collector->productsInHand.end(),
                     [](const Ref<Product>& p) { return static_cast<bool>(p); });
}

// A closed shelf is on offer while its buy zone, or the shelf object itself when it has none, is
// active along with its parents. Shelves in a hidden part of the store are therefore neither
// pointed at nor priced.
bool Buyable(const ShelfController& shelf) {
  if (shelf.isActivated) return false;
  const GameObject* zone = shelf.buyZone ? shelf.buyZone.Get() : &shelf.gameObject();
  return zone->activeInHierarchy();
}

// A shelf that takes products of this type now.
bool ShelfTakes(const WorldManager& world, ProductType type) {
  return std::any_of(world.shelves.begin(), world.shelves.end(), [type](const Ref<ShelfController>& shelf) {
    return shelf && shelf->isActivated && shelf->shelfType == type && shelf->Count() < ShelfController::maxItem;
  });
}

bool PlaceableIn(const WorldManager& world, const std::vector<Ref<Product>>& products) {
  return std::any_of(products.begin(), products.end(),
                     [&world](const Ref<Product>& p) { return p && ShelfTakes(world, p->productType); });
}

}  // namespace

void TutorialController::Start() { LoadManagers(); }

// Each pass of the loop raises the step, so it ends at LAST_STEP at the latest. With empty
// storages, shelves and hands, no coins on the floor and too few to buy a shelf, a tutorial at 0
// reaches 4 in a single frame. At -1 nothing is passed.
void TutorialController::Update() {
  FollowPlayer();
  // Passing one step may leave the next one impossible too (an empty store at a new launch).
  while (tutorialStep >= 0 && tutorialStep < LAST_STEP && CannotBeDone(tutorialStep)) TutorialStep(tutorialStep + 1);
}

void TutorialController::FollowPlayer() {
  if (!tutorialText) return;
  GameObject* player = gameplayManager ? gameplayManager->player.Get() : nullptr;
  tutorialText->gameObject().SetActive(player != nullptr);
  if (player) tutorialText->transform().SetPosition(player->transform().position() + Vector3{0, 0, TEXT_OFFSET_Z});
}

void TutorialController::TutorialStep(int index) {
  // Reports of the current or an earlier step are ignored, while a later one may skip steps: at 1,
  // a call with 1 does nothing and a call with 3 goes straight to 3. The upper bound also keeps
  // the index into tutorialTexts valid.
  if (tutorialStep >= index || index < 0 || index >= STEP_COUNT) return;
  LoadManagers();
  tutorialStep = index;
  for (const auto& line : tutorialLines)
    if (line) line->SetActive(false);
  // The list of guides may be shorter than STEP_COUNT or have gaps; the text then still changes,
  // without a guide.
  if (index < static_cast<int>(tutorialLines.size()) && tutorialLines[index]) {
    PlaceGuide(*tutorialLines[index], index);
    tutorialLines[index]->SetActive(true);
  }
  if (!tutorialText) return;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  // The previous instruction may still be typing. It has to stop before the label is cleared, or
  // it would go on writing into the new text.
  tweens.KillTarget(*tutorialText, false);
  tutorialText->SetText("");
  tweens.Type(*tutorialText, tutorialTexts[index], TYPE_DURATION).SetEase(engine::Ease::Linear);
}

// Reports where the guide object stands rather than asking GuidePointOf again, so it agrees with
// what is on screen even if the store has changed since the step began.
std::optional<Vector3> TutorialController::Target() const {
  if (tutorialStep < 0 || tutorialStep >= static_cast<int>(tutorialLines.size()) || !tutorialLines[tutorialStep])
    return std::nullopt;
  return tutorialLines[tutorialStep]->transform().position();
}

std::string TutorialController::Text() const { return tutorialText ? tutorialText->text() : std::string{}; }

// Takes x and z from the target and keeps the guide's own height: a target at (3, 1, 7) puts a
// guide of height 0.1 at (3, 0.1, 7). Without a target the guide stays where it was.
void TutorialController::PlaceGuide(GameObject& guide, int step) const {
  if (auto point = GuidePointOf(step)) {
    const Vector3 at = guide.transform().position();
    guide.transform().SetPosition({point->x, at.y, point->z});
  }
}

std::optional<Vector3> TutorialController::GuidePointOf(int step) const {
  if (!worldManager) return std::nullopt;
  const WorldManager& world = *worldManager;
  switch (step) {
    case 0:
    case 4: {
      // The last step leads to the start line of the next path. Without a path, or a tagged line
      // in it, the search goes on to the storages as in step 0.
      if (step == 4 && gameplayManager && gameplayManager->nextParkourObject) {
        auto lines = TransformExtensions::FindObjectsWithTag(gameplayManager->nextParkourObject->transform(), START_LINE_TAG);
        if (!lines.empty()) return lines.front()->transform().position();
      }
      // The first activated storage with stock wins, and the first activated one is the fallback:
      // counts of 0, 0 and 4 choose the third, counts of 0, 0 and 0 the first.
      const StorageController* open = nullptr;
      for (const auto& storage : world.storages)
        if (storage && storage->isActivated) {
          if (!open) open = storage.Get();
          if (storage->Count() > 0) return storage->transform().position();
        }
      if (open) return open->transform().position();
      return std::nullopt;
    }
    case 1: {
      const ShelfController* open = nullptr;
      for (const auto& shelf : world.shelves)
        if (shelf && shelf->isActivated) {
          if (!open) open = shelf.Get();
          if (shelf->Count() < ShelfController::maxItem) return shelf->transform().position();
        }
      if (open) return open->transform().position();
      return std::nullopt;
    }
    case 2:
      if (world.cashierController) return world.cashierController->ZonePoint();
      return std::nullopt;
    case 3:
      for (const auto& shelf : world.shelves)
        if (shelf && Buyable(*shelf)) return (shelf->buyZone ? shelf->buyZone->transform() : shelf->transform()).position();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

bool TutorialController::CannotBeDone(int step) const {
  // Without the world no step is judged impossible. The helpers called below dereference
  // worldManager untested and depend on this check.
  if (!worldManager) return false;
  switch (step) {
    case 0:
      return std::none_of(worldManager->storages.begin(), worldManager->storages.end(),
                          [](const Ref<StorageController>& s) { return s && s->isActivated && s->Count() > 0; });
    case 1:
      return NothingToCarry();
    case 2:
      // A hired cashier takes every payment as the customers queue: the player's never comes.
      return NothingToSell() || (gameplayManager && gameplayManager->cashier);
    case 3:
      return NothingToBuy();
    default:
      return false;
  }
}

// Nothing the player or a worker holds or can pick up would fit on an open shelf.
bool TutorialController::NothingToCarry() const {
  const WorldManager& world = *worldManager;
  if (gameplayManager && gameplayManager->collector && PlaceableIn(world, gameplayManager->collector->productsInHand))
    return false;
  for (const auto& worker : world.workers)
    if (worker && worker->collector && PlaceableIn(world, worker->collector->productsInHand)) return false;
  for (const auto& storage : world.storages)
    if (storage && storage->isActivated && PlaceableIn(world, storage->products)) return false;
  return true;
}

// No customer can come to pay: the shelves are bare, nobody holds a product, nothing is on its way.
bool TutorialController::NothingToSell() const {
  for (const auto& shelf : worldManager->shelves)
    if (shelf && shelf->isActivated && shelf->Count() > 0) return false;
  if (gameplayManager)
    for (const auto& customer : gameplayManager->customers)
      if (customer && Holds(customer->collector.Get())) return false;
  return NothingToCarry();
}

// No shelf is left to buy, or none can be afforded and no coin can still be earned.
bool TutorialController::NothingToBuy() const {
  // INT_MAX stands for "no shelf on offer". With shelves at 80 and 50 the cheapest is 50, so 50
  // coins are enough and 30 are not.
  int cheapest = INT_MAX;
  for (const auto& shelf : worldManager->shelves)
    if (shelf && Buyable(*shelf)) cheapest = std::min(cheapest, shelf->price);
  if (cheapest == INT_MAX) return true;
  if (PlayerPreferences::Of(GetWorld()).coins() >= cheapest) return false;
  const bool coinsWaiting = worldManager->cashierController && !worldManager->cashierController->CoinsOnFloor().empty();
  // The worth of the waiting coins is not compared with the price: some coins on the floor, or a
  // sale still possible, are enough to keep the step open.
  return !coinsWaiting && NothingToSell();
}

}  // namespace game
