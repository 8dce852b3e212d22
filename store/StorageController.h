#pragma once

#include <vector>

#include "core/DuoBehaviour.h"
#include "store/CollectorCycles.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace game {

class CharCollector;
class Product;

// A crate of one product type, up to 30. Whoever stands in its zone (the player or a worker)
// gets one product per charge period while their hand has room. Only the top product shows,
// bobbing and spinning above the crate; a counter pops up for a moment after each hand-out.
class StorageController : public DuoBehaviour {
 public:
  static constexpr int MAX_CAPACITY = 30;
  static constexpr float COUNTER_SHOW_TIME = 1.5f;
  static constexpr float PRODUCT_SCALE = 0.65f;
  static constexpr Vector3 DISPLAY_POINT{0, 1.2f, 0};
  static constexpr Vector3 DISPLAY_TOP{0, 1.3f, 0};
  static constexpr Vector3 HIDDEN_POINT{0, -5, 0};

  int uid = 0;
  Ref<engine::TextLabel> countText;
  Ref<engine::SpriteRenderer> storageIcon;
  ProductType storageType = ProductType::Meat;
  // The floor marker of the zone, shown while the storage holds products.
  Ref<GameObject> interactZone;
  bool isActivated = false;
  // The object of the icon; its parent, the sign board, shows while the storage is open.
  Ref<GameObject> storageSign;
  // The counter board, the parent of the counter text.
  Ref<GameObject> counterObject;
  // Index 0 is the top: the one shown and handed out next. New ones go to the end.
  std::vector<Ref<Product>> products;
  CollectorCycles cycleByCollector;

  void ActivateStorage(bool isComingFromSave);
  void DeactivateStorage();
  void AddProduct(Product& addedProduct);
  void UpdateStackPosition();
  void FillWith(int count);
  bool CanGetProduct(const CharCollector& collector) const;
  Routine TryGiveProductToActiveCollector(Ref<CharCollector> activeCollector);
  void TryGiveProductToCollector(Ref<CharCollector> activeCollector);

  int Count() const { return static_cast<int>(products.size()); }

 protected:
  void Awake() override;
  void Start() override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void FindParts();
  void ShowTop(Product& top);
  void PopCounter();
  int CounterTag() const { return static_cast<int>(entityId().index); }
  static CharCollector* CollectorOf(engine::Collider& other);
};

}  // namespace game
