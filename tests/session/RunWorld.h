#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/TransformExtensions.h"
#include "gameplay/LevelManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "player/CharInteractor.h"
#include "player/CharMovement.h"
#include "session/PlaySession.h"
#include "session/SessionRegistration.h"
#include "store/CharCollector.h"
#include "store/StorageController.h"
#include "store/TutorialController.h"
#include "store/WorldManager.h"
#include "tests/support/FrameStepper.h"

namespace game::test {

// The real game of a fresh install (or of a given save) without its UI: the store, the player
// and the bonus paths built by the real gameplay manager from the real templates, in play.
class RunWorld : public FrameStepper<RunWorld> {
 public:
  explicit RunWorld(std::shared_ptr<engine::KeyValueStore> saved = nullptr)
      : save(saved ? std::move(saved) : std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory())) {
    RootManager::Of(world).partialScene = true;  // no UI
    PlayerPreferences::UseStore(world, save);
    RegisterGameComponents(registry);
    auto& resources = world.GetService<engine::Resources>();
    resources.SetRoot(AR_TEST_ASSETS);
    resources.SetRegistry(&registry);
    world.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
    levels = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    audio = engine::Instantiate(world, *resources.LoadTemplate("Prefabs/Managers/AudioManager"))
                ->GetComponent<AudioManager>();
    worldManager = world.CreateObject("WorldManager")->AddComponent<WorldManager>();
    gameplay = world.CreateObject("GameplayManager")->AddComponent<PlaySession>();
    for (int i = 0; i < 5 && !gameplay->IsSetUp(); ++i) Frame();
    // Play as StartGame leaves it, without the menu: the store's music and the game state.
    audio->OnLevelStart();
    gameplay->gameState = GameState::InGame;
    // The run is what these worlds are for: a new player's guide is taken as followed.
    if (gameplay->tutorialController) gameplay->tutorialController->TutorialStep(TutorialController::LAST_STEP);
    Frame();
  }

  void Frame() { world.Frame(kFrame); }

  GameObject& player() const { return *gameplay->player; }
  CharMovement& movement() const { return *gameplay->movement; }
  CharCollector& collector() const { return *gameplay->collector; }
  Vector3 playerPos() const { return player().transform().position(); }
  // Puts the player somewhere and lets the physics see it there.
  void Put(Vector3 at) { player().transform().SetPosition(at); }

  std::vector<GameObject*> Tagged(GameObject& root, const char* tag) const {
    return TransformExtensions::FindObjectsWithTag(root.transform(), tag);
  }
  GameObject& Line(const char* tag) const { return *Tagged(*gameplay->nextParkourObject, tag).front(); }
  // Walks the player into a line's trigger as a run would touch it.
  void Touch(GameObject& line) { gameplay->interactor->OnTriggerEnter(*line.GetComponent<engine::Collider>()); }
  void Leave(GameObject& line) { gameplay->interactor->OnTriggerExit(*line.GetComponent<engine::Collider>()); }

  std::vector<StorageController*> OpenStorages() const {
    std::vector<StorageController*> open;
    for (const auto& s : worldManager->storages)
      if (s && s->isActivated) open.push_back(s.Get());
    return open;
  }
  bool Playing(const std::string& track) const {
    auto it = audio->MusicSources.find(track);
    return it != audio->MusicSources.end() && it->second.mySource && it->second.mySource->isPlaying();
  }
  static engine::Bounds BoundsOf(const GameObject& o) { return o.GetComponent<engine::Renderer>()->bounds(); }

  std::shared_ptr<engine::KeyValueStore> save;
  engine::ComponentRegistry registry;  // outlives the world's templates
  engine::World world{1};
  LevelManager* levels = nullptr;
  AudioManager* audio = nullptr;
  WorldManager* worldManager = nullptr;
  PlaySession* gameplay = nullptr;
};

}  // namespace game::test
