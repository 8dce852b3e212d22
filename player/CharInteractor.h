#pragma once

#include <optional>
#include <string>

#include "core/DuoBehaviour.h"
#include "store/CashierController.h"

namespace game {

class CharCollector;
class ProgressController;

// Turns the player's trigger contacts with coins, the bonus run's lines and purchase zones into
// game actions. Storages, shelves, the desk and the rest handle their own zones.
class CharInteractor : public DuoBehaviour {
 public:
  static constexpr const char* COIN_TAG = CashierController::COIN_TAG;
  static constexpr const char* COLLECTED_COIN_NAME = CashierController::COLLECTED_COIN_NAME;
  static constexpr const char* START_LINE_TAG = "StartLine";
  static constexpr const char* FINISH_LINE_TAG = "FinishLine";
  static constexpr const char* INTERACTION_ZONE_TAG = "InteractionZone";
  static constexpr int COIN_VALUE = 2;
  static constexpr float COIN_SHRINK_DURATION = 0.3f;

  // The ring over the character's head; the carrying stack shows store objects' waits on it.
  Ref<ProgressController> progressCircle;
  Ref<CharCollector> collector;
  Ref<GameObject> activeCollisionObject;
  Ref<GameObject> activeTriggerObject;

  // Why the bonus run cannot be entered now, or none when it can.
  std::optional<std::string> StartLineRefusal() const;

 protected:
  void Start() override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  void CollectCoin(GameObject& coin);
  void TouchStartLine();
};

}  // namespace game
