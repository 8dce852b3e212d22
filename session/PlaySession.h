#pragma once

#include <vector>

#include "gameplay/GameplayManager.h"
#include "platform/tween/TweenRef.h"

namespace game {

class Bot;

// The gameplay manager's flows that reach every part of the game: building the player and the
// store, starting and ending play, the coins of a play, and the customer passes. Scene files
// name this component "GameplayManager"; everything below the session sees it as that.
class PlaySession : public GameplayManager {
 public:
  void SetupGame(int level) override;
  void StartGame() override;
  // The first level's guide, from its template, at its first step.
  void StartTutorial();
  void EndSession() override;
  void GainCoin(Vector3 pos, int amount) override;

  Routine SpawnCustomersIfNecessary() override;
  // The two people-wide operations that serve the store's move.
  void UpdatePeopleActivity(bool isEnabled);
  void MovePeopleBy(Vector3 delta);

  // The bonus run (session/PlaySessionParkour.cpp).
  void CreateParkour(bool onlyNext);
  void StartParkour() override;
  void EndParkour() override;
  void CreateProductsOn(GameObject& parkour);
  void TeleportIdleWorld();
  void ResetWorldToDefault();
  void Die() override;

 protected:
  void FixedUpdate() override;

 private:
  // The run's label and wall live in the store's level template, built at run time: taken from
  // it unless the scene set them.
  void TakeRunnerPieces(GameObject& level);
  GameObject* MakeParkour(int number, Vector3 at);
  // The types of the storages a run refills: open, not full, and sold on some open shelf.
  std::vector<ProductType> RunProductTypes() const;
  void PlaceProduct(ProductType type, Vector3 at, GameObject& platform);
  // The tween that brings a fallen player back, while it runs.
  engine::TweenRef recovery_;

  // A whole path built, moved or destroyed costs its frame milliseconds; the run's jump and its
  // finish hand that work on to the frames after them, a share a frame.
  Routine DestroyInPieces(Ref<GameObject> root);
  // Carries the fallen player to `to` in one short move.
  void Recover(Vector3 to);
  Routine SettleAfterRun(Ref<GameObject> pastPath, Vector3 back);
  void ShowLevel();

  // Every person the store moves with it: the customers, then the hired workers.
  template <class Action>
  void ForEachPerson(Action action);
};

}  // namespace game
