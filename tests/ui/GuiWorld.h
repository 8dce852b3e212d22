#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/CoreRegistration.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/TransformExtensions.h"
#include "persistence/PlayerPreferences.h"
#include "platform/audio/AudioComponents.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraComponents.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/TextComponents.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "rewards/BestAdManager.h"
#include "ui/GUIManager.h"
#include "ui/UiRegistration.h"

namespace game::test {

constexpr float kFrame = 1.0f / 60.0f;

// The gameplay manager's state without its start-up: no templates to load, no store to build.
class BareGameplayManager : public GameplayManager {
 protected:
  void Awake() override { RootManager::Register(RootManager::gameplayManager, static_cast<GameplayManager*>(this)); }
  void Start() override { LoadManagers(); }
};

// What the save holds when the world starts.
struct SavedState {
  int coins = 250;
  int level = 1;
  bool soundMuted = true;
};

// A world with the managers the UI talks to (animation, level, audio from its scene template,
// ad manager, a bare gameplay manager), a main camera and the canvas template, on the fixed
// clock. Nothing has run a frame yet: tests may change the UI manager's settings first.
class GuiWorld {
 public:
  explicit GuiWorld(SavedState saved = {}) {
    PlayerPreferences::UseStore(store);
    store->SetInt(PlayerPreferences::LEVEL, saved.level);
    PlayerPreferences::Instance().UpdateCoins(saved.coins);
    PlayerPreferences::Instance().SaveSoundState(saved.soundMuted);

    engine::RegisterUiComponents(registry);
    engine::RegisterTextComponents(registry);
    engine::RegisterCameraComponents(registry);
    engine::RegisterAudioComponents(registry);
    game::RegisterCoreComponents(registry);
    game::RegisterUiComponents(registry);
    auto& resources = world.GetService<engine::Resources>();
    resources.SetRoot(AR_TEST_ASSETS);
    resources.SetRegistry(&registry);

    GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 10, -10});
    camera->transform().SetEulerAngles({45, 0, 0});

    world.CreateObject("AnimationManager")->AddComponent<AnimationManager>();
    levelManager = world.CreateObject("LevelManager")->AddComponent<LevelManager>();
    adManager = world.CreateObject("BestAdManager")->AddComponent<BestAdManager>();
    gameplay = world.CreateObject("GameplayManager")->AddComponent<BareGameplayManager>();
    audio = engine::Instantiate(world, *resources.LoadTemplate("Prefabs/Managers/AudioManager"))
                ->GetComponent<AudioManager>();
    canvas = engine::Instantiate(world, *resources.LoadTemplate("Prefabs/UI/Canvas"));
    gui = canvas->GetComponent<GUIManager>();
  }
  ~GuiWorld() { PlayerPreferences::UseStore(nullptr); }

  void Run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  void Frame() { world.Frame(kFrame); }

  GameObject* Find(const std::string& name) const {
    return TransformExtensions::FindObjectWithName(canvas->transform(), name);
  }
  // A path of names below the canvas, for names used more than once ("Text").
  GameObject* At(const std::string& path) const {
    Transform* t = canvas->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  engine::Image* ImageOf(const std::string& name) const {
    GameObject* o = Find(name);
    return o ? o->GetComponent<engine::Image>() : nullptr;
  }
  TextLabel* LabelOf(const std::string& name) const {
    GameObject* o = Find(name);
    return o ? o->GetComponentInChildren<TextLabel>(true) : nullptr;
  }
  bool IsPlaying(const std::string& sfx) const {
    auto it = audio->SfxSources.find(sfx);
    return it != audio->SfxSources.end() && it->second.mySource && it->second.mySource->isPlaying();
  }
  engine::TweenService& tweens() { return world.GetService<engine::TweenService>(); }
  PlayerPreferences& prefs() { return PlayerPreferences::Instance(); }

  std::shared_ptr<engine::KeyValueStore> store =
      std::make_shared<engine::KeyValueStore>(engine::KeyValueStore::InMemory());
  engine::ComponentRegistry registry;  // outlives the world's templates
  World world;
  LevelManager* levelManager = nullptr;
  BestAdManager* adManager = nullptr;
  BareGameplayManager* gameplay = nullptr;
  AudioManager* audio = nullptr;
  GameObject* canvas = nullptr;
  GUIManager* gui = nullptr;
};

}  // namespace game::test
