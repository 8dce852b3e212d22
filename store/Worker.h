#pragma once

#include "store/Bot.h"

namespace game {

class CharAnimator;
class CharCollector;
class ShelfController;
class StorageController;

// Hired staff: it fetches products from a storage that has some, stocks them on an open shelf
// of their type with room, and starts over; with nothing to do it strolls near the storages
// and waits there. The storages and shelves move the products through its carrying stack; the
// worker only picks targets, walks and waits.
class Worker : public Bot {
 public:
  // Closer than this to its target point it has arrived.
  static constexpr float ARRIVAL_RADIUS = 0.25f;
  static constexpr float SETTLE_DURATION = 0.3f;
  // Time for the storage to fill the hand, on top of one charge per product.
  static constexpr float STORAGE_WAIT_EXTRA = 0.3f;
  static constexpr float SHELF_WAIT = 2.1f;
  // A new target this much farther than the worker counts as a move for a worker on its way.
  static constexpr float STORAGE_MOVE_DISTANCE = 0.3f;
  static constexpr float SHELF_MOVE_DISTANCE = 0.5f;
  static constexpr float STROLL_HALF_WIDTH = 2.0f;
  static constexpr int SHELF_ROOM_LIMIT = 7;

  WorkerState state = WorkerState::Idle;
  // What each frame's decision is compared with; it follows `state` one step behind.
  WorkerState oldState = WorkerState::Idle;
  Ref<CharCollector> collector;
  Ref<CharAnimator> animator;
  bool isWaiting = false;
  Ref<StorageController> nextStorage;
  Ref<ShelfController> nextShelf;

  void DecideState();
  void TryFinalizeState();
  void ActState();

 protected:
  void ChildStart() override;
  void ChildUpdate() override;

 private:
  bool HandEmpty() const;
  // Step 3 and 4 of the decision: each may pick a target or drop a used-up one.
  void ChooseStorage(WorkerState& decided, bool& moved, bool& cleared);
  void ChooseShelf(WorkerState& decided, bool& moved, bool& cleared);
  void WaitThenResume(WorkerState resumed);
  void Animate();
  float Distance(const Transform& to) const;
};

}  // namespace game
