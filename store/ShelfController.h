#pragma once

#include <vector>

#include "core/DuoBehaviour.h"
#include "platform/math/Color.h"
#include "store/CollectorCycles.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace game {

class CharCollector;
class Product;

// A shelf of one product type with eight slots in two rows. The player and workers stock it by
// standing in its zone, customers take what they reserved there, every 0.2 s each. A locked
// shelf is a buy zone with a price: standing in it for 2 s with enough coins opens it.
class ShelfController : public DuoBehaviour {
 public:
  static constexpr int maxItem = 8;
  static constexpr int ROW_LENGTH = 4;
  static constexpr float PRODUCT_SCALE = 0.6f;
  static constexpr float SIGN_SHOW_TIME = 1.5f;
  // Slot offsets along a row: from the middle outwards, right of centre first.
  static constexpr float SLOT_OFFSETS[ROW_LENGTH] = {0.45f, -0.45f, 1.35f, -1.35f};

  float interactionDelay = 0.2f;
  float buyInteractionDelay = 2.0f;
  int uid = 0;
  Ref<engine::SpriteRenderer> productIcon;
  // The shelf's model: hidden while locked, popped in when opened.
  Ref<GameObject> popDesign;
  Ref<GameObject> buyZone;
  // Where customers and workers stop in front of the shelf; hidden while locked.
  Ref<GameObject> placeZone;
  Ref<engine::TextLabel> signText;
  // The price on the buy marker; its parent is the price board.
  Ref<engine::TextLabel> priceText;
  ProductType shelfType = ProductType::Meat;
  int price = 0;
  // Opened by the world load even when nothing is saved.
  bool finishOnStart = false;
  bool isActivated = false;
  Ref<GameObject> signObject;
  Ref<GameObject> topFloor;
  Ref<GameObject> bottomFloor;
  CollectorCycles cycleByCollector;
  engine::Color cachedColor = engine::Color::White();
  // Slot order; every entry's ownerShelf is this shelf.
  std::vector<Ref<Product>> products;

  void ActivateShelf(bool isComingFromSave);
  void DeactivateShelf();
  void FillWith(int count);
  std::vector<Ref<Product>> GetSuitableProducts() const;
  bool CanBeBought() const;
  bool BuyZoneEntered();
  void BuyZoneExited(Ref<CharCollector> collector);
  Routine TryBuyShelfForActiveCollector(Ref<CharCollector> collector);
  void BuyShelf(Ref<CharCollector> collector);
  Routine TryGetProductFromActiveCollector(Ref<CharCollector> activeCollector);
  void TryGetProductFromCollector(Ref<CharCollector> activeCollector);
  void AddProduct(Product& product);
  void AdjustProducts();
  Routine TryGiveProductToActiveCustomer(Ref<CharCollector> activeCollector);
  void GiveProductToCustomer(Ref<CharCollector> activeCollector);

  int Count() const { return static_cast<int>(products.size()); }
  // The local position of slot `index` (0 to 7) relative to the shelf.
  Vector3 SlotPosition(int index) const;

 protected:
  void Awake() override;
  void Start() override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void FindParts();
  void PopModel();
  void PopSign();
  void SetVolumes(bool open);
  void TutorialAfterStocking();
  GameObject* PriceBoard() const;
  int SignTag() const { return static_cast<int>(entityId().index); }
  static bool CountsFor(const GameObject& object);

  Ref<engine::BoxCollider> boxVolume_;
  Ref<engine::CapsuleCollider> capsuleVolume_;
};

}  // namespace game
