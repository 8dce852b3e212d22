#pragma once

#include <cstdint>
#include <string>

#include "character/CharacterRegistration.h"
#include "player/PlayerRegistration.h"
#include "core/AnimationManager.h"
#include "core/CoreRegistration.h"
#include "store/WorldManager.h"
#include "platform/catalogue/EngineComponents.h"
#include "platform/navigation/NavigationFloor.h"
#include "platform/navigation/NavigationSurface.h"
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

// A store in miniature around the fixed points of the real one (entrance at z 74, cash desk
// at z 93.7, exit at z 105): one walkable floor, the managers customers talk to, the real
// customer and body templates, and shelves, storages and a desk made to order. Products are
// plain boxes priced by the test. The gameplay manager skips its start-up: the scene gives it
// what it needs.
struct PeopleScene : GameTestWorld {
  explicit PeopleScene(uint64_t seed = 1) : GameTestWorld(nullptr, seed) {
    engine::RegisterEngineComponents(registry);
    RegisterCoreComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterStoreComponents(registry);
    RegisterPeopleComponents(registry);

    anim = AddManager<AnimationManager>("AnimationManager");
    worldManager = AddManager<WorldManager>("WorldManager");
    gameplay = AddManager<BareGameplayManager>("GameplayManager");
    gameplay->templates["Customer"] = resources().LoadTemplate("Prefabs/Player/Customer");
    gameplay->templates["Coin"] = resources().LoadTemplate("Prefabs/Money/Money");
    for (int i = 1; i <= Customer::BODY_VARIANTS; ++i) {
      gameplay->templates["M_" + std::to_string(i)] = resources().LoadTemplate("Prefabs/PeoplePrefabs/Male/" + std::to_string(i));
      gameplay->templates["F_" + std::to_string(i)] = resources().LoadTemplate("Prefabs/PeoplePrefabs/Female/" + std::to_string(i));
    }
    for (int t = 0; t < PRODUCT_TYPE_COUNT; ++t) {
      const char* name = ProductTypeName(static_cast<ProductType>(t));
      gameplay->productIcons[name] = resources().LoadSprite(std::string("Canvas/producticons/") + name + "_Sprite");
    }

    storeRoot = world.CreateObject("Store");
    storeRoot->SetTag("IdleWorld");
    gameplay->world = storeRoot;
    people = world.CreateObject("People");
    gameplay->peopleWorld = people;

    GameObject* idle = world.CreateObject("Idle", &storeRoot->transform());
    auto* surface = idle->AddComponent<engine::NavigationSurface>();
    surface->settings.agentRadius = 0.35f;
    GameObject* floor = world.CreateObject("Floor", &idle->transform());
    floor->transform().SetPosition({0, -0.225f, 88});
    floor->AddComponent<engine::NavigationFloor>()->size = {30, 0.2f, 46};
    surface->BuildNavMesh();
  }

  Product* MakeProduct(ProductType type, int price) {
    return MakeBoxProduct(world, type, {0.3f, 0.3f, 0.3f}, price, &storeRoot->transform());
  }

  // An open shelf at `pos` facing -z: customers stop 1.5 in front of it, inside its zone
  // (unless it has none, and then it hands nothing over).
  ShelfController* AddShelf(ProductType type, Vector3 pos, int stock, int price = 5, bool withZone = true) {
    GameObject* o = world.CreateObject("Shelf", &storeRoot->transform());
    o->SetTag("Shelf");
    o->transform().SetPosition(pos);
    world.CreateObject("TopFloor", &o->transform())->transform().SetLocalPosition({0, 1.2f, 0});
    world.CreateObject("BottomFloor", &o->transform())->transform().SetLocalPosition({0, 0.6f, 0});
    GameObject* place = world.CreateObject("PlaceZone", &o->transform());
    place->transform().SetLocalPosition({0, 0, -1.5f});
    if (withZone) {
      auto* zone = o->AddComponent<engine::CapsuleCollider>();
      zone->SetIsTrigger(true);
      zone->SetCenter({0, 1, -1.5f});
      zone->SetRadius(0.8f);
    }
    auto* shelf = o->AddComponent<ShelfController>();
    shelf->shelfType = type;
    shelf->placeZone = place;
    shelf->ActivateShelf(true);
    for (int i = 0; i < stock; ++i) shelf->AddProduct(*MakeProduct(type, price));
    return shelf;
  }

  StorageController* AddStorage(ProductType type, bool activated = true) {
    return MakeBareStorage(world, type, &storeRoot->transform(), 0, {}, activated);
  }

  // The desk stands left of the queue, which runs along -z from the cash-desk point.
  CashierController* AddDesk() {
    return MakeDesk(world, &storeRoot->transform(), {-3.5f, -0.125f, 93.7f}, {0, 0, 2}, false);
  }

  // What the world load does once the store is built.
  void Cache() { worldManager->CacheWorldObjects(); }

  // A customer as the spawner makes it, at `pos`.
  Customer* AddCustomer(Vector3 pos) {
    GameObject* o = engine::Instantiate(world, *gameplay->templates.at("Customer"), pos, Quaternion::Identity(),
                                        &people->transform());
    auto* customer = o->GetComponent<Customer>();
    gameplay->customers.push_back(customer);
    return customer;
  }

  // A customer that only occupies its place in the list, in a state of the test's choice: its
  // object is inactive, so it never decides anything by itself.
  Customer* AddStandIn(CustomerState state, int queueIndex = -1) {
    GameObject* o = world.CreateObject("StandIn", &people->transform());
    o->SetActive(false);
    auto* customer = o->AddComponent<Customer>();
    customer->state = state;
    customer->queueIndex = queueIndex;
    gameplay->customers.push_back(customer);
    return customer;
  }

  void StartSpawning() { gameplay->StartRoutine(gameplay->SpawnCustomersIfNecessary()); }

  AnimationManager* anim = nullptr;
  WorldManager* worldManager = nullptr;
  GameObject* storeRoot = nullptr;
  GameObject* people = nullptr;
};

inline float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

}  // namespace game::test
