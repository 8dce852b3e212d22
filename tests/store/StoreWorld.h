#pragma once

#include <memory>
#include <string>

#include "store/CharCollector.h"
#include "character/CharacterRegistration.h"
#include "player/PlayerRegistration.h"
#include "core/AnimationManager.h"
#include "core/CoreRegistration.h"
#include "store/WorldManager.h"
#include "platform/catalogue/EngineComponents.h"
#include "platform/text/TextLabel.h"
#include "store/CashierController.h"
#include "store/Customer.h"
#include "store/PeopleRegistration.h"
#include "store/Product.h"
#include "store/ShelfController.h"
#include "store/StorageController.h"
#include "store/StoreRegistration.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/StoreMakers.h"

namespace game::test {

// A world on the fixed clock with the managers the store talks to, an empty save, a floor whose
// top is y = 0, the store root and the real player. Store objects come from the store
// templates and are placed by each test; the gameplay manager skips its start-up, so the
// store tests load only the templates they create (products, coins) and build their own store.
class StoreWorld : public GameTestWorld {
 public:
  // The player's capsule in the store; its basket hangs at its feet.
  static constexpr PlayerShape PLAYER_SHAPE{{0, 0.9f, 0}, 0.35f, 1.8f, {}, {}};

  // A store over `saved`: an app start that finds what an earlier one saved.
  explicit StoreWorld(std::shared_ptr<engine::KeyValueStore> saved = nullptr) : GameTestWorld(std::move(saved)) {
    engine::RegisterEngineComponents(registry);
    RegisterCoreComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterStoreComponents(registry);
    RegisterPeopleComponents(registry);

    AddManager<AnimationManager>("AnimationManager");
    gameplay = AddManager<BareGameplayManager>("GameplayManager");
    worldManager = AddManager<WorldManager>("WorldManager");
    audio = AddAudio();
    LoadTemplates();

    AddFloor(80);
    storeRoot = world.CreateObject("IdleWorld");
    storeRoot->SetTag("IdleWorld");
    gameplay->world = storeRoot;
    gameplay->gameState = GameState::InGame;

    player = MakePlayer({0, 0, -20}, PLAYER_SHAPE);
    gameplay->player = player;
    gameplay->playerRigidbody = player->GetComponent<engine::RigidBody>();
    collector = player->GetComponent<CharCollector>();
    gameplay->collector = collector;
    gameplay->animator = player->GetComponent<CharAnimator>();
    Frame();
  }

  void LoadTemplates() {
    const std::pair<const char*, const char*> products[] = {
        {"Food", "Food"}, {"Drink", "SodaPack"}, {"Meat", "Steak"},
        {"Dairy", "Egg"}, {"Fruit", "Fruits"},   {"Snack", "Cookies"}};
    for (const auto& [key, file] : products)
      gameplay->templates[key] = resources().LoadTemplate(std::string("Prefabs/Market/Products/USING/") + file);
    gameplay->templates["Coin"] = resources().LoadTemplate("Prefabs/Money/Money");
    for (int t = 0; t < PRODUCT_TYPE_COUNT; ++t) {
      const char* name = ProductTypeName(static_cast<ProductType>(t));
      gameplay->productIcons[name] = resources().LoadSprite(std::string("Canvas/producticons/") + name + "_Sprite");
    }
  }

  // A person's kinematic capsule and hand, moved by code.
  void AddWalkingBody(GameObject& o) {
    auto* rb = o.AddComponent<engine::RigidBody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    auto* capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    capsule->SetRadius(0.35f);
    capsule->SetHeight(1.8f);
    world.CreateObject(CharCollector::HAND_POINT_NAME, &o.transform());
  }

  // A worker's carrying stack on a body that walks by code.
  CharCollector* MakeWorker(Vector3 at) {
    GameObject* o = world.CreateObject("Worker");
    o->SetTag("Worker");
    o->transform().SetPosition(at);
    AddWalkingBody(*o);
    return o->AddComponent<CharCollector>();
  }

  // A customer standing where it is put: without a navigation agent it makes no decisions of its
  // own, so a test sets its state and wishes. It counts among the store's customers.
  Customer* MakeCustomer(Vector3 at) {
    GameObject* o = world.CreateObject("Customer");
    o->SetTag("Customer");
    o->transform().SetPosition(at);
    AddWalkingBody(*o);
    auto* customer = o->AddComponent<Customer>();
    gameplay->customers.emplace_back(customer);
    return customer;
  }

  template <class T>
  T* Place(const char* path, Vector3 at) {
    GameObject* o = engine::Instantiate(world, *resources().LoadTemplate(path), at, Quaternion::Identity(),
                                        &storeRoot->transform());
    return o->GetComponent<T>();
  }
  StorageController* MakeStorage(ProductType type, int uid, Vector3 at) {
    auto* s = Place<StorageController>("Prefabs/Store/Storage", at);
    s->storageType = type;
    s->uid = uid;
    return s;
  }
  ShelfController* MakeShelf(ProductType type, int uid, Vector3 at, int price = 40, bool finishOnStart = false) {
    auto* s = Place<ShelfController>("Prefabs/Store/Shelf", at);
    s->shelfType = type;
    s->uid = uid;
    s->price = price;
    s->finishOnStart = finishOnStart;
    return s;
  }
  // A desk laid out like the store's, with the zone where the player takes payment.
  CashierController* MakeCashDesk(Vector3 at) {
    return MakeDesk(world, &storeRoot->transform(), at, {-1.1f, 0, -2}, true);
  }
  // A product of the real template, measured once a frame has passed.
  Product* MakeProduct(ProductType type, int price = -1) {
    return MakeTemplateProduct(world, *gameplay->GetTemplateByType(type), price, &storeRoot->transform());
  }

  // Puts the player's feet at `at` (its body follows on the next step).
  void Stand(Vector3 at) {
    player->transform().SetPosition(at);
    if (auto* body = gameplay->playerRigidbody.Get()) body->SetVelocity(Vector3::Zero());
  }
  // Where the player stands to use a storage, a shelf or the desk: the middle of its zone.
  static Vector3 ZoneOf(const engine::Collider& zone) {
    auto b = zone.bounds();
    return {b.center.x, 0, b.center.z};
  }

  WorldManager* worldManager = nullptr;
  AudioManager* audio = nullptr;
  GameObject* storeRoot = nullptr;
  GameObject* player = nullptr;
  CharCollector* collector = nullptr;
};

}  // namespace game::test
