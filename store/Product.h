#pragma once

#include "core/GameTypes.h"

namespace game {

class GameplayManager;
class ShelfController;

// One item of merchandise: made from the template of its type, it sits in a storage, a hand, a
// basket or on a shelf, and is paid for at the cash desk.
class Product : public Component {
 public:
  ProductType productType = ProductType::Meat;
  // True while it lies on the bonus path; cleared once it is picked up or made for the store.
  bool isOnPlatform = false;
  int price = 0;
  Ref<GameplayManager> gameplayManager;
  // The shelf it stands on; none while in a storage, a hand or a basket.
  Ref<ShelfController> ownerShelf;
  // World size of its box collider; y is its stacking height in a hand.
  Vector3 size{};
  // Reserved by a customer on a shelf: nobody else is offered it.
  bool willBeTaken = false;
  int cartIndex = -1;

  // Measures the box collider one frame from now, once every move of this frame has landed.
  Routine CalculateSize();
  // Scales the product by `delta` in the store's frame, then measures it again.
  void UpdateSizeBy(float delta);

 protected:
  // An economy table's sale price holds from the moment the product is made.
  void Awake() override;
  void Start() override;

 private:
  void CacheManager();
};

}  // namespace game
