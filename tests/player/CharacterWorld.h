#pragma once

#include <string>

#include "character/CharacterRegistration.h"
#include "player/PlayerRegistration.h"
#include "store/StoreRegistration.h"
#include "core/AnimationManager.h"
#include "core/CoreRegistration.h"
#include "store/WorldManager.h"
#include "platform/catalogue/EngineComponents.h"
#include "store/Product.h"
#include "store/StorageController.h"
#include "tests/support/GameTestWorld.h"
#include "tests/support/StoreMakers.h"
#include "ui/UiRegistration.h"

namespace game::test {

// A world on the fixed clock with the managers the character talks to (a bare gameplay
// manager in play, the delayed calls, the game's own audio manager), an empty save, a floor
// tagged "Platform" whose top is y = 0, and a player built like the player template: body,
// capsule, hand point, basket, and the character's components. Its scene host lets the
// headless runner's walk steer it.
class CharacterWorld : public GameTestWorld {
 public:
  static constexpr PlayerShape PLAYER_SHAPE{{0, 1, 0}, 0.4f, 2.0f, {0, 1, 0.6f}, {0, 0.1f, 0.05f}};

  CharacterWorld() {
    engine::RegisterEngineComponents(registry);
    RegisterCoreComponents(registry);
    RegisterUiComponents(registry);
    RegisterCharacterComponents(registry);
    RegisterStoreComponents(registry);
    RegisterPlayerComponents(registry);

    AddManager<AnimationManager>("AnimationManager");
    gameplay = AddManager<BareGameplayManager>("GameplayManager");
    gameplay->gameState = GameState::InGame;
    worlds = AddManager<WorldManager>("WorldManager");
    audio = AddAudio();

    floor = AddFloor(60);

    player = MakePlayer({}, PLAYER_SHAPE);
    movement = player->GetComponent<CharMovement>();
    collector = player->GetComponent<CharCollector>();
    animator = player->GetComponent<CharAnimator>();
    body = player->GetComponent<engine::RigidBody>();
    Frame();
  }

  // A worker's or customer's carrying stack: a collector with no movement beside it.
  CharCollector* MakeWorker() {
    GameObject* w = world.CreateObject("Worker");
    world.CreateObject(CharCollector::HAND_POINT_NAME, &w->transform());
    return w->AddComponent<CharCollector>();
  }

  // A product whose box makes it `height` tall once measured (the frame after it is made).
  Product* MakeProduct(ProductType type, float height, Vector3 at = {5, 0.5f, 5}) {
    return MakeBoxProduct(world, type, {0.4f, height, 0.4f}, 0, nullptr, at);
  }

  // An open storage of the store, known to the world state.
  StorageController* MakeStorage(ProductType type, Vector3 at, int uid = 0) {
    auto* storage = MakeBareStorage(world, type, nullptr, uid, at);
    worlds->storages.emplace_back(storage);
    worlds->storageByType[type] = storage;
    return storage;
  }

  engine::InputQueue& input() { return world.inputQueue(); }
  SoundSource* SourceOf(const std::string& sfx) const { return audio->SfxSources.at(sfx).mySource.Get(); }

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
