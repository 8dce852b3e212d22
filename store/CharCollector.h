#pragma once

#include <string>
#include <vector>

#include "core/DuoBehaviour.h"

namespace game {

class Customer;
class Product;
class ProgressController;
class StorageController;

// The carrying stack of a character (player, worker or customer). Store objects give products
// to it and take them from it; they never talk to the character itself. The hand stack is the
// pile carried in the store; the basket is what the player gathers on the bonus run.
class CharCollector : public DuoBehaviour {
 public:
  static constexpr int CUSTOMER_CAPACITY = 8;
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* HAND_POINT_NAME = "HandPoint";
  static constexpr const char* BASKET_PRODUCTS_NAME = "BasketProducts";
  static constexpr const char* PICK_UP_SOUND = "Pop";
  static constexpr float PITCH_STEP = 0.1f;
  static constexpr float PITCH_RESET_DELAY = 1.5f;

  Ref<GameObject> activeCollisionObject;
  Ref<GameObject> activeTriggerObject;
  // Set at the first frame: the object is the one tagged as the player.
  bool isPlayer = false;
  Ref<Customer> customer;          // non-player only; none on workers
  std::vector<Ref<Product>> productsInCart;
  Ref<GameObject> cartObject;  // player only: "BasketProducts" inside the basket
  Vector3 cartSize{};          // player only: the basket's local scale at start
  // Bottom first. Store objects may remove entries, then call AdjustProductsInHand.
  std::vector<Ref<Product>> productsInHand;
  Ref<GameObject> handPoint;
  Ref<ProgressController> progressRing;  // player only: found among its children
  float playPitch = 1.0f;

  // Takes the product into the hand unless the hand is full; false leaves everything as it was.
  bool CollectOnIdle(Product& product);
  // Restacks the hand from the bottom, moving only what is out of place.
  void AdjustProductsInHand();
  // Shows the basket for the run (Slide) and puts it away in the store (Drag).
  void UpdateMovementState(MovementType type);
  // End of the run: every basket product jumps into the storage of its type.
  void DropPlatformProductsToStorage();
  // The player's ring over its head shows how long a store object will take; other
  // characters have none and show nothing.
  void ShowProgress(float duration);
  void EndProgress();
  void CollectOnPlatform(Product& product);
  // A trap throws the newest part of the basket away.
  void LoseSomeItems();
  void ResetPitch();

  // The hand's product type names, bottom first (for the state snapshot).
  std::vector<std::string> HandTypeNames() const;
  int Capacity() const;

 protected:
  void Start() override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  ProgressController* Ring();
  void PlayPickUpSound();
  int PitchResetTag() const;
  StorageController* StorageFor(ProductType type) const;
  Routine RestackStoragesAfter(float delay, std::vector<Ref<StorageController>> changed);
};

}  // namespace game
