#pragma once

#include <functional>
#include <map>
#include <optional>

#include "core/DuoBehaviour.h"

namespace game {

// Delayed calls of the game. A tagged call replaces the pending call of the same tag, so a
// burst of requests runs only the newest. Calls live on this manager, not on the requester:
// an action must check that what it touches still exists.
class AnimationManager : public DuoBehaviour {
 public:
  void CallAfter(std::function<void()> callThis, float delayTime, std::optional<int> tag = std::nullopt);
  void StopCall(int tag);
  bool HasCall(int tag) const { return calls_.count(tag) != 0; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine RunCall(std::function<void()> callThis, float delayTime, std::optional<int> tag, uint64_t serial);

  struct Pending {
    RoutineHandle routine;
    uint64_t serial = 0;
  };
  std::map<int, Pending> calls_;
  uint64_t nextSerial_ = 1;
};

}  // namespace game
