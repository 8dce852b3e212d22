#pragma once

#include "gameplay/GameplayManager.h"

namespace game {

class Bot;

// The gameplay manager's flows that reach every part of the game: building the player and the
// store, starting and ending play, the coins of a play, and the customer passes. Scene files
// name this component "GameplayManager"; everything below the session sees it as that.
class PlaySession : public GameplayManager {
 public:
  void SetupGame(int level) override;
  void StartGame() override;
  void EndSession() override;
  void GainCoin(Vector3 pos, int amount) override;

  Routine SpawnCustomersIfNecessary() override;
  // The two people-wide operations that serve the store's move.
  void UpdatePeopleActivity(bool isEnabled);
  void MovePeopleBy(Vector3 delta);

 private:
  // Every person the store moves with it: the customers, then the hired workers.
  template <class Action>
  void ForEachPerson(Action action);
};

}  // namespace game
