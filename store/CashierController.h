#pragma once

#include <string>
#include <vector>

#include "core/DuoBehaviour.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace game {

class CharCollector;

// The cash desk. One sweep pays for every customer waiting in its queue: each pays the sum of
// its products' prices and walks out, and one coin per whole 2 of the sum jumps to the drop
// point. The player triggers a sweep every second while standing in the zone; a hired cashier
// triggers one whenever a customer reaches the queue. The LED types each total, blinks, and
// goes back to "WELCOME".
class CashierController : public DuoBehaviour {
 public:
  static constexpr const char* COIN_TEMPLATE = "Coin";
  static constexpr const char* COIN_TAG = "Coin";
  // What the player renames a coin to as it starts collecting it: it pays only once.
  static constexpr const char* COLLECTED_COIN_NAME = "CollectedCoin";
  static constexpr const char* WELCOME_TEXT = "WELCOME";
  static constexpr int COIN_WORTH = 2;

  float interactionDelay = 1.0f;
  Ref<engine::TextLabel> ledText;
  Ref<GameObject> dropCoinPos;
  // The player's collector while the player stands in the zone.
  Ref<CharCollector> activeCollector;

  void GetPayment();
  bool CanGetPayment() const;
  Routine TryGetPaymentsToActiveCollector();
  void TryGetPaymentsToCollector();

  // A total as the LED shows it: "$1,234.00".
  static std::string FormatCurrency(int total);
  // Coins paid out that lie on the floor still, waiting to be walked over.
  std::vector<Ref<GameObject>> CoinsOnFloor() const;
  // A point on the floor inside the zone volume, where the player stands to take payment.
  Vector3 ZonePoint() const;

 protected:
  void Start() override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Wave();
  void PlayPaidSounds();
  void DropCoins(Vector3 from, int count);
  void ShowOnLed(int total);
  RoutineHandle cycle_;
  std::vector<Ref<GameObject>> droppedCoins_;
};

}  // namespace game
