/*
 * Runs actions after a delay, each as a routine on this manager. For tagged calls, calls_ holds
 * the routine and a serial number; the serial lets CallAfter and RunCall tell their own entry from
 * a newer one under the same tag.
 */
#include "core/AnimationManager.h"

namespace game {

void AnimationManager::Awake() { RootManager::Of(GetWorld()).Register(&RootManager::animManager, this); }

void AnimationManager::Start() { LoadManagers(); }

void AnimationManager::OnDestroy() {
  RootManager::Of(GetWorld()).Release(&RootManager::animManager, this);
}

void AnimationManager::CallAfter(std::function<void()> callThis, float delayTime, std::optional<int> tag) {
  if (tag) StopCall(*tag);
  // An untagged call with no delay runs right here, before CallAfter returns, and needs no
  // routine.
  if (delayTime <= 0.0f && !tag) {
    if (callThis) callThis();
    return;
  }
  uint64_t serial = nextSerial_++;
  // Stored before the routine starts: a zero delay runs the action inside StartRoutine and must
  // find its own entry to remove.
  if (tag) calls_[*tag] = Pending{{}, serial};
  RoutineHandle handle = StartRoutine(RunCall(std::move(callThis), delayTime, tag, serial));
  if (tag) {
    // The action may already have run and scheduled its tag again. If call 1 under tag 7 starts
    // call 2 under tag 7, the entry now has serial 2 and must not receive the handle of call 1.
    auto it = calls_.find(*tag);
    if (it != calls_.end() && it->second.serial == serial) it->second.routine = handle;
  }
}

// Parameters are taken by value so that the coroutine owns them after CallAfter has returned.
Routine AnimationManager::RunCall(std::function<void()> callThis, float delayTime, std::optional<int> tag,
                                  uint64_t serial) {
  if (delayTime > 0.0f) co_await WaitSeconds{delayTime};
  if (tag) {
    auto it = calls_.find(*tag);
    if (it == calls_.end() || it->second.serial != serial) co_return;
    // Removed before the action runs, so the action can schedule the same tag again without its
    // new entry being erased or its own routine being stopped.
    calls_.erase(it);
  }
  if (callThis) callThis();
}

void AnimationManager::StopCall(int tag) {
  auto it = calls_.find(tag);
  if (it == calls_.end()) return;
  StopRoutine(it->second.routine);
  calls_.erase(it);
}

}  // namespace game
