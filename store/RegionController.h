#pragma once

#include "core/DuoBehaviour.h"
#include "platform/math/Color.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class TextLabel;
}  // namespace engine

namespace game {

class CharCollector;

// A closed department of the store for one product type. Its content waits behind a buy
// marker with a price; standing on the marker for 2 s with enough coins opens it: the content
// pops in, the storage of its type opens, and the navigation is rebuilt for the new floor.
class RegionController : public DuoBehaviour {
 public:
  static constexpr float UNLOCK_VFX_RISE = 0.35f;
  static constexpr float UNLOCK_VFX_DURATION = 2.0f;
  static constexpr float UNLOCK_VFX_SCALE = 2.5f;

  float buyInteractionDelay = 2.0f;
  Ref<GameObject> setActiveObject;
  // The art of the closed region (fences, closed floor) around the marker; hidden with it.
  // None: only the marker goes.
  Ref<GameObject> closedObject;
  int uid = 0;
  ProductType regionType = ProductType::Meat;
  int price = 0;
  // The price on the marker; its parent is the price board, whose parent is the marker.
  Ref<engine::TextLabel> priceText;
  bool isActivated = false;
  engine::Color cachedColor = engine::Color::White();
  Ref<CharCollector> activeCollector;

  void ActivateRegion(bool isComingFromSave);
  void DeactivateRegion();
  bool CanBeBought() const;
  bool BuyZoneEntered();
  void BuyZoneExited(Ref<CharCollector> collector);
  Routine TryBuyRegion();
  void BuyRegion(Ref<CharCollector> collector);

  // The floor point in front of the price board where the player stands to buy.
  Vector3 BuyPoint() const;

 protected:
  void Awake() override;
  void Start() override;

 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  GameObject* PriceBoard() const;
  GameObject* Marker() const;
  void PopContent();
  void ShowClosed(bool closed);

  Ref<engine::BoxCollider> boxVolume_;
  Ref<engine::CapsuleCollider> capsuleVolume_;
  // The marker has two volumes: the player is on it from the first entry to the last exit.
  int playerContacts_ = 0;
  RoutineHandle buying_;
};

}  // namespace game
