/*
 * Runs a worker as a small state machine, advanced once per frame. DecideState picks a target and
 * a state, ActState turns the state into a destination and an animation, and TryFinalizeState
 * notices the arrival and starts a timed wait. While isWaiting is set no decisions are made; the
 * timer then drops both targets and restores the state the worker arrived in, so that the next
 * decision starts from there. Whether the hand is empty decides between looking for a storage and
 * looking for a shelf.
 */
#include "store/Worker.h"

#include <vector>

#include "character/CharAnimator.h"
#include "core/AnimationManager.h"
#include "gameplay/GameplayManager.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/tween/TweenService.h"
#include "store/CharCollector.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/WorldManager.h"

namespace game {

namespace {

// The choices must not be empty, as there would be no index to draw; both callers test this first.
template <class T>
T* PickAtRandom(const std::vector<T*>& choices, Random& random) {
  return choices[static_cast<size_t>(random.Range(0, static_cast<int>(choices.size())))];
}

}  // namespace

void Worker::ChildStart() {
  collector = GetComponent<CharCollector>();
  animator = GetComponent<CharAnimator>();
  StopAgent();
  if (agent && gameplayManager) agent->SetSpeed(gameplayManager->workerSpeed());
  if (animator) animator->SetAnimation(AnimationType::WorkerIdle, -1, true, false, false);
}

void Worker::ChildUpdate() {
  // Speed upgrades reach a walking worker in the frame they are bought.
  if (state != WorkerState::Idle && agent && gameplayManager) agent->SetSpeed(gameplayManager->workerSpeed());
  // Decide first, so that the arrival check already measures against a newly chosen point.
  DecideState();
  TryFinalizeState();
}

bool Worker::HandEmpty() const {
  if (!collector) return true;
  for (const Ref<Product>& product : collector->productsInHand)
    if (product) return false;
  return true;
}

float Worker::Distance(const Transform& to) const { return Vector3::Distance(to.position(), transform().position()); }

void Worker::DecideState() {
  if (isWaiting) return;
  WorkerState decided = state;
  bool moved = false;
  bool cleared = false;
  ChooseStorage(decided, moved, cleared);
  ChooseShelf(decided, moved, cleared);
  // A target dropped in this frame holds the stroll back, which leaves the next frame free to pick
  // a replacement. An idle worker without a target stays idle instead of strolling.
  if (!nextShelf && !nextStorage && !cleared && decided != WorkerState::Idle) decided = WorkerState::PatrolInStorage;

  if (decided != oldState) {
    // oldState takes the state from before the change, so a change acts twice: going from
    // GoStorage to GoShelf, the first frame leaves oldState at GoStorage, the second brings it to
    // GoShelf and acts again, and the third is quiet.
    oldState = state;
    state = decided;
    ActState();
  } else if (moved) {
    ActState();
  }
}

void Worker::ChooseStorage(WorkerState& decided, bool& moved, bool& cleared) {
  // A storage that still has stock is kept, and so is one that ran dry once something is in the
  // hand; the wait timer then releases it.
  if (!HandEmpty() || (nextStorage && nextStorage->Count() > 0)) return;
  std::vector<StorageController*> choices;
  if (Need(worldManager, "worldManager"))
    for (const auto& storage : worldManager->storages)
      if (storage && storage->isActivated && storage->Count() > 0) choices.push_back(storage.Get());
  if (!choices.empty() && !nextStorage) {
    nextStorage = PickAtRandom(choices, GetWorld().random());
    // The state does not change when one storage follows another, so DecideState would not act on
    // the new target. The distance flag makes it do so.
    if (oldState == WorkerState::GoStorage) moved = Distance(nextStorage->transform()) > STORAGE_MOVE_DISTANCE;
    decided = WorkerState::GoStorage;
  } else if (nextStorage) {
    nextStorage = nullptr;
    cleared = true;
  }
}

void Worker::ChooseShelf(WorkerState& decided, bool& moved, bool& cleared) {
  // While a storage is still the target no shelf is chosen, so the first product in the hand does
  // not send the worker away early.
  if (HandEmpty() || nextStorage) return;
  if (nextShelf && nextShelf->Count() < ShelfController::maxItem) return;
  // The hand is known to hold something here, so the list has a front, though that slot itself may
  // be empty. Its type alone decides the shelf, even for a mixed hand.
  const Product* bottom = collector->productsInHand.front().Get();
  std::vector<ShelfController*> choices;
  if (Need(worldManager, "worldManager") && bottom)
    for (const auto& shelf : worldManager->shelves)
      if (shelf && shelf->isActivated && shelf->Count() <= SHELF_ROOM_LIMIT && shelf->shelfType == bottom->productType)
        choices.push_back(shelf.Get());
  if (!choices.empty() && !nextShelf) {
    nextShelf = PickAtRandom(choices, GetWorld().random());
    if (oldState == WorkerState::GoShelf) moved = moved || Distance(nextShelf->transform()) > SHELF_MOVE_DISTANCE;
    decided = WorkerState::GoShelf;
  } else if (nextShelf) {
    nextShelf = nullptr;
    cleared = true;
  }
}

void Worker::TryFinalizeState() {
  if (Vector3::Distance(transform().position(), nextPoint) > ARRIVAL_RADIUS) return;
  // Remembered before the state turns Idle, because the timer must restore it.
  const WorkerState arrivedIn = state;
  state = WorkerState::Idle;
  // Runs in each frame spent on the point, so the idle animation changes as soon as the hand fills
  // or empties.
  ActState();
  // Held on the point while it waits; one settling move at a time is enough for that.
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  if (!tweens.IsTweening(transform())) tweens.Move(transform(), nextPoint, SETTLE_DURATION);
  if (isWaiting) return;
  isWaiting = true;
  WaitThenResume(arrivedIn);
}

// At a storage the wait grows with the stack: a charge of 0.2 s and a capacity of 5 give 0.2 * 5 +
// 0.3 = 1.3 s. Shelves and strolls use the fixed SHELF_WAIT.
void Worker::WaitThenResume(WorkerState resumed) {
  float wait = SHELF_WAIT;
  if (resumed == WorkerState::GoStorage && gameplayManager)
    wait = gameplayManager->chargeDuration() * static_cast<float>(gameplayManager->workerStackCapacity()) +
           STORAGE_WAIT_EXTRA;
  if (!Need(animManager, "animManager")) return;
  Ref<Worker> self(this);
  animManager->CallAfter(
      [self, resumed] {
        if (!self) return;
        // The worker still stands on its old point; leaving that in place would count as a new
        // arrival in the next check.
        self->nextPoint = Vector3::Zero();
        self->nextStorage = nullptr;
        self->nextShelf = nullptr;
        self->state = resumed;
        self->isWaiting = false;
      },
      wait);
}

void Worker::ActState() {
  switch (state) {
    case WorkerState::GoStorage:
      if (nextStorage && nextStorage->interactZone) {
        nextPoint = nextStorage->interactZone->transform().position();
        ResumeAgent();
      }
      break;
    case WorkerState::Idle:
      StopAgent();
      break;
    case WorkerState::GoShelf:
      if (nextShelf && nextShelf->placeZone) {
        nextPoint = nextShelf->placeZone->transform().position();
        ResumeAgent();
      }
      break;
    case WorkerState::PatrolInStorage:
      if (oldState != WorkerState::Idle && gameplayManager) {
        nextPoint = gameplayManager->storagePoint();
        // Spreads strolling workers along x: a storage point at x = 10 gives a place between 8 and
        // 12.
        nextPoint.x += GetWorld().random().Range(-STROLL_HALF_WIDTH, STROLL_HALF_WIDTH);
        ResumeAgent();
      }
      break;
  }
  Animate();
}

void Worker::Animate() {
  if (!animator) return;
  const bool carrying = !HandEmpty();
  AnimationType type;
  if (state == WorkerState::Idle)
    type = carrying ? AnimationType::IdleCarrying : AnimationType::WorkerIdle;
  else
    type = carrying ? AnimationType::CustomerWalkCarrying : AnimationType::WorkerWalk;
  animator->SetAnimation(type, -1, true, false, false);
}

}  // namespace game
