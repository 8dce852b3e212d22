#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "character/CharAnimator.h"
#include "store/CharCollector.h"
#include "player/CharInteractor.h"
#include "player/CharMovement.h"
#include "core/AudioManager.h"
#include "session/PlaySession.h"
#include "persistence/PlayerPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/automation/SceneHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/support/FrameStepper.h"

namespace game::test {

// The gameplay manager without its start-up: it answers as the game's gameplay manager but
// loads no templates and builds no store; each test world gives it what it needs.
class BareGameplayManager : public PlaySession {
 protected:
  void Awake() override {
    RootManager::Of(GetWorld()).Register(&RootManager::gameplayManager, static_cast<GameplayManager*>(this));
  }
  void Start() override { LoadManagers(); }
};

// The player's body as a test world builds it: its capsule and where the basket hangs.
struct PlayerShape {
  Vector3 capsuleCenter;
  float capsuleRadius = 0;
  float capsuleHeight = 0;
  Vector3 basket;
  Vector3 basketProducts;
};

// What every game test world stands on: the save the game's preferences read (in memory, or
// one an earlier world left), the component registry the templates are read with, the test
// assets, and a world on the fixed clock. The world lives in a scene host, so the headless
// runner's walk can steer its player. Each fixture registers its own components and adds the
// managers it needs, in the order the game meets them; the rest of the scene is left out on
// purpose.
class GameTestWorld : public FrameStepper<GameTestWorld> {
 public:
  GameTestWorld(const GameTestWorld&) = delete;
  GameTestWorld& operator=(const GameTestWorld&) = delete;

  engine::Resources& resources() { return world.GetService<engine::Resources>(); }
  PlayerPreferences& prefs() { return PlayerPreferences::Of(world); }

  void Frame() { world.Frame(kFrame); }
  double Now() const { return world.time().time; }

  std::shared_ptr<engine::KeyValueStore> store;
  engine::ComponentRegistry registry;  // outlives the world's templates
  engine::SceneHost host;
  engine::World& world = host.world();
  BareGameplayManager* gameplay = nullptr;  // added by each fixture, in its place among the managers

 protected:
  explicit GameTestWorld(std::shared_ptr<engine::KeyValueStore> saved = nullptr, uint64_t seed = 1)
      : store(saved ? std::move(saved) : std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory())),
        host(seed) {
    // Each fixture adds the managers its part talks to, not the whole scene.
    RootManager::Of(world).partialScene = true;
    PlayerPreferences::UseStore(world, store);
    resources().SetRoot(AR_TEST_ASSETS);
    resources().SetRegistry(&registry);
  }

  template <class T>
  T* AddManager(const char* name) {
    return world.CreateObject(name)->AddComponent<T>();
  }
  // The game's own audio manager, from its template.
  AudioManager* AddAudio() {
    return engine::Instantiate(world, *resources().LoadTemplate("Prefabs/Managers/AudioManager"))
        ->GetComponent<AudioManager>();
  }
  // A square floor tagged as one the player walks on, its top at y = 0.
  GameObject* AddFloor(float side) {
    GameObject* floor = world.CreateObject("Floor");
    floor->SetTag(CharMovement::PLATFORM_TAG);
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({side, 1, side});
    return floor;
  }
  // The player as its template builds it: body, capsule, hand point, basket, the character.
  GameObject* MakePlayer(Vector3 at, const PlayerShape& shape) {
    GameObject* p = world.CreateObject("Player");
    p->SetTag(engine::SceneHost::PLAYER_TAG);
    p->transform().SetPosition(at);
    auto* rb = p->AddComponent<engine::RigidBody>();
    rb->SetUseGravity(false);
    rb->SetFreezeRotation(true);
    auto* capsule = p->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter(shape.capsuleCenter);
    capsule->SetRadius(shape.capsuleRadius);
    capsule->SetHeight(shape.capsuleHeight);
    world.CreateObject(CharCollector::HAND_POINT_NAME, &p->transform())->transform().SetLocalPosition({0, 1.2f, 0.5f});
    GameObject* basket = world.CreateObject("Basket", &p->transform());
    basket->transform().SetLocalPosition(shape.basket);
    world.CreateObject(CharCollector::BASKET_PRODUCTS_NAME, &basket->transform())
        ->transform()
        .SetLocalPosition(shape.basketProducts);
    p->AddComponent<engine::Animator>(world.GetService<engine::AnimatorControllerLibrary>().Load("Animation/Character"));
    p->AddComponent<CharCollector>();
    p->AddComponent<CharInteractor>();
    p->AddComponent<CharAnimator>();
    p->AddComponent<CharMovement>();
    return p;
  }

 private:
};

}  // namespace game::test
