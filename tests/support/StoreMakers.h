#pragma once

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/resources/Instantiate.h"
#include "platform/text/TextLabel.h"
#include "store/CashierController.h"
#include "store/Product.h"
#include "store/StorageController.h"

// The store objects the game suites build by hand, written once: each fixture says where they
// go and what differs, and these lay them out as the game's templates do.
namespace game::test {

// A product of a plain box, tagged as products are; its size is measured the frame after.
inline Product* MakeBoxProduct(engine::World& world, ProductType type, Vector3 box, int price = 0,
                               Transform* parent = nullptr, Vector3 at = {}) {
  GameObject* o = world.CreateObject(ProductTypeName(type), parent);
  o->SetTag("Product");
  o->transform().SetPosition(at);
  o->AddComponent<engine::BoxCollider>()->SetSize(box);
  auto* product = o->AddComponent<Product>();
  product->productType = type;
  product->price = price;
  return product;
}

// A product of the real template of its type; a negative price keeps the template's own.
inline Product* MakeTemplateProduct(engine::World& world, const engine::Template& productTemplate, int price,
                                    Transform* parent, Vector3 at = {30, 0, 30}) {
  GameObject* o = engine::Instantiate(world, productTemplate, at, Quaternion::Identity(), parent);
  auto* product = o->GetComponent<Product>();
  if (price >= 0) product->price = price;
  return product;
}

// A storage of one type, tagged as storages are, open unless asked otherwise.
inline StorageController* MakeBareStorage(engine::World& world, ProductType type, Transform* parent, int uid = 0,
                                          Vector3 at = {}, bool activated = true) {
  GameObject* o = world.CreateObject(std::string("Storage") + ProductTypeName(type), parent);
  o->SetTag("Storage");
  o->transform().SetPosition(at);
  auto* storage = o->AddComponent<StorageController>();
  storage->storageType = type;
  storage->uid = uid;
  if (activated) storage->ActivateStorage(true);
  return storage;
}

// A cash desk with its coin drop point `drop` from the desk; `furnished`, it is laid out like the
// store's: the counter, the LED and the volume behind the counter where the player takes payment.
inline CashierController* MakeDesk(engine::World& world, Transform* parent, Vector3 at, Vector3 drop,
                                   bool furnished) {
  GameObject* desk = world.CreateObject("CashDesk", parent);
  desk->SetTag("CashierController");
  desk->transform().SetPosition(at);
  GameObject* dropPoint = world.CreateObject("DropCoinPos", &desk->transform());
  dropPoint->transform().SetLocalPosition(drop);
  engine::TextLabel* label = nullptr;
  if (furnished) {
    auto* volume = desk->AddComponent<engine::BoxCollider>();
    volume->SetCenter({-1.15f, 1, 0});
    volume->SetSize({1.6f, 2, 2.2f});
    volume->SetIsTrigger(true);
    GameObject* counter = world.CreateObject("Desk", &desk->transform());
    counter->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2.6f});
    counter->transform().SetLocalPosition({0, 0.5f, 0});
    GameObject* led = world.CreateObject("LedText", &desk->transform());
    led->transform().SetLocalPosition({0, 2.35f, 0.1f});
    label = led->AddComponent<engine::TextLabel>();
    label->SetText(CashierController::WELCOME_TEXT);
  }
  auto* cashier = desk->AddComponent<CashierController>();
  cashier->ledText = label;
  cashier->dropCoinPos = dropPoint;
  return cashier;
}

}  // namespace game::test
