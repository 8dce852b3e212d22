#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "character/CharAnimator.h"
#include "character/CharCollector.h"
#include "character/CharInteractor.h"
#include "character/CharMovement.h"
#include "character/CharacterRegistration.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/CoreRegistration.h"
#include "core/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "persistence/WorldManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/automation/SceneHost.h"
#include "platform/catalogue/EngineComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "store/Product.h"
#include "store/StorageController.h"

namespace game::test {

constexpr float kFrame = 1.0f / 60.0f;

// The gameplay manager's state without its start-up: no templates to load, no store to build.
class BareGameplayManager : public GameplayManager {
 protected:
  void Awake() override { RootManager::Register(RootManager::gameplayManager, static_cast<GameplayManager*>(this)); }
  void Start() override { LoadManagers(); }
};

// A world on the fixed clock with the managers the character talks to (a bare gameplay
// manager in play, the delayed calls, the game's own audio manager), an empty save, a floor
// tagged "Platform" whose top is y = 0, and a player built like the player template: body,
// capsule, hand point, basket, and the character's components. It lives in a scene host so the
// headless runner's walk can steer it.
class CharacterWorld {
 public:
  CharacterWorld() {
    PlayerPreferences::UseStore(store);
    engine::RegisterEngineComponents(registry);
    RegisterCoreComponents(registry);
    RegisterCharacterComponents(registry);
    auto& resources = world.GetService<engine::Resources>();
    resources.SetRoot(AR_TEST_ASSETS);
    resources.SetRegistry(&registry);

    world.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
    gameplay = world.CreateObject("GameplayManager")->AddComponent<BareGameplayManager>();
    gameplay->gameState = GameState::InGame;
    worlds = world.CreateObject("WorldManager")->AddComponent<WorldManager>();
    audio = engine::Instantiate(world, *resources.LoadTemplate("Prefabs/Managers/AudioManager"))
                ->GetComponent<AudioManager>();

    floor = world.CreateObject("Floor");
    floor->SetTag(CharMovement::PLATFORM_TAG);
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});

    player = MakePlayer();
    movement = player->GetComponent<CharMovement>();
    collector = player->GetComponent<CharCollector>();
    animator = player->GetComponent<CharAnimator>();
    body = player->GetComponent<engine::RigidBody>();
    Frame();
  }
  ~CharacterWorld() { PlayerPreferences::UseStore(nullptr); }

  GameObject* MakePlayer() {
    GameObject* p = world.CreateObject("Player");
    p->SetTag(engine::SceneHost::PLAYER_TAG);
    auto* rb = p->AddComponent<engine::RigidBody>();
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    auto* capsule = p->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    capsule->SetRadius(0.4f);
    capsule->SetHeight(2.0f);
    world.CreateObject(CharCollector::HAND_POINT_NAME, &p->transform())->transform().SetLocalPosition({0, 1.2f, 0.5f});
    GameObject* basket = world.CreateObject("Basket", &p->transform());
    basket->transform().SetLocalPosition({0, 1, 0.6f});
    world.CreateObject(CharCollector::BASKET_PRODUCTS_NAME, &basket->transform())
        ->transform()
        .SetLocalPosition({0, 0.1f, 0.05f});
    p->AddComponent<engine::Animator>(world.GetService<engine::AnimatorControllerLibrary>().Load("Animation/Character"));
    p->AddComponent<CharCollector>();
    p->AddComponent<CharInteractor>();
    p->AddComponent<CharAnimator>();
    p->AddComponent<CharMovement>();
    return p;
  }

  // A worker's or customer's carrying stack: a collector with no movement beside it.
  CharCollector* MakeWorker() {
    GameObject* w = world.CreateObject("Worker");
    world.CreateObject(CharCollector::HAND_POINT_NAME, &w->transform());
    return w->AddComponent<CharCollector>();
  }

  // A product whose box makes it `height` tall once measured (the frame after it is made).
  Product* MakeProduct(ProductType type, float height, Vector3 at = {5, 0.5f, 5}) {
    GameObject* o = world.CreateObject(ProductTypeName(type));
    o->SetTag("Product");
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize({0.4f, height, 0.4f});
    auto* product = o->AddComponent<Product>();
    product->productType = type;
    return product;
  }

  // An open storage of the store, known to the world state.
  StorageController* MakeStorage(ProductType type, Vector3 at, int uid = 0) {
    GameObject* o = world.CreateObject(std::string("Storage") + ProductTypeName(type));
    o->transform().SetPosition(at);
    auto* storage = o->AddComponent<StorageController>();
    storage->storageType = type;
    storage->uid = uid;
    storage->ActivateStorage(true);
    worlds->storages.emplace_back(storage);
    worlds->storageByType[type] = storage;
    return storage;
  }

  void Frame() { world.Frame(kFrame); }
  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
  }
  engine::InputQueue& input() { return world.inputQueue(); }
  SoundSource* SourceOf(const std::string& sfx) const { return audio->SfxSources.at(sfx).mySource.Get(); }
  PlayerPreferences& prefs() { return PlayerPreferences::Instance(); }

  std::shared_ptr<engine::KeyValueStore> store =
      std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  engine::ComponentRegistry registry;  // outlives the world's templates
  engine::SceneHost host{1};
  World& world = host.world();
  BareGameplayManager* gameplay = nullptr;
  WorldManager* worlds = nullptr;
  AudioManager* audio = nullptr;
  GameObject* floor = nullptr;
  GameObject* player = nullptr;
  CharMovement* movement = nullptr;
  CharCollector* collector = nullptr;
  CharAnimator* animator = nullptr;
  engine::RigidBody* body = nullptr;
};

}  // namespace game::test
