#pragma once

#include <vector>

#include "store/Bot.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace game {

class CharAnimator;
class CharCollector;
class Product;
class ShelfController;

// A shopper. It waits in the entrance line until it has reserved one product of each type it
// wants, walks from shelf to shelf collecting them, queues at the cash desk, waits to be paid
// for and walks out, where it is removed. The bubble over its head shows what it is after.
class Customer : public Bot {
 public:
  // Seconds in one state (with no stop or resume request) after which a customer is removed.
  static constexpr float STUCK_TIMEOUT = 60.0f;
  // Seconds after being paid for after which a customer is removed wherever it walks.
  static constexpr float EXIT_TIMEOUT = 10.0f;
  // Closer than this to the exit point (on the floor plane) the customer is gone.
  static constexpr float EXIT_RADIUS = 2.0f;
  // Closer than this to its queue spot the customer has arrived there.
  static constexpr float QUEUE_SPOT_RADIUS = 0.3f;
  // Without a cashier no more than this many go to or wait at the cash desk.
  static constexpr int MAX_CASH_DESK_QUEUE = 9;
  static constexpr int BODY_VARIANTS = 10;

  Ref<engine::SpriteRenderer> thinkingIcon;
  CustomerState state = CustomerState::Queue;
  // The state each frame's decision is compared with; it follows `state` one step behind.
  CustomerState oldState = CustomerState::Queue;
  // Place in the entrance line, given by the spawner; -1 while it holds none.
  int queueIndex = -1;
  Ref<CharCollector> collector;
  Ref<CharAnimator> animator;
  // Types still to be found on a shelf.
  std::vector<ProductType> wantedProductTypes;
  // Reserved products still to be taken, in order of reservation.
  std::vector<Ref<Product>> wantedProducts;
  CustomerSex sex = CustomerSex::Male;
  ProductType curThinkingItem = ProductType::Meat;
  // Set by the desk as it takes the payment; one leaving without it is a customer lost.
  bool hasPaid = false;

  // Told by the customer's own collector when a shelf has handed it a product.
  void ProductTaken(Ref<Product> product);
  void ActState();
  void StateChanged();
  // Paid for at the cash desk: it walks out.
  void Exit();

  // The product types in its hand, bottom first.
  std::vector<ProductType> HandProductTypes() const;

 protected:
  void ChildStart() override;
  void ChildUpdate() override;
  void OnDestroy() override;

 private:
  void SetupCustomer();
  void WantNewProduct();
  void UpdateThinkingIconTo(ProductType type);
  void DecideState();
  CustomerState DecideInQueue();
  void DecideInShop();
  CustomerState DecideGoingToBuyZone();
  void KillIfNecessary();
  // Takes the customer out of the store; a new spawn pass starts if none is running.
  void Leave();
  // The place zone of the shelf holding the next reserved product, if both still exist.
  bool NextShelfPoint(Vector3& point) const;
  void HideThinkingBubble();
  void ReleaseReservations();
};

}  // namespace game
