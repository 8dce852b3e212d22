#pragma once

#include <string>

#include "core/AnimationManager.h"
#include "core/CoreRegistration.h"
#include "gameplay/LevelManager.h"
#include "core/TransformExtensions.h"
#include "platform/audio/AudioComponents.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraComponents.h"
#include "platform/resources/Instantiate.h"
#include "platform/text/TextComponents.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiComponents.h"
#include "rewards/BestAdManager.h"
#include "tests/support/GameTestWorld.h"
#include "ui/GUIManager.h"
#include "ui/UiRegistration.h"

namespace game::test {

// What the save holds when the world starts.
struct SavedState {
  int coins = 250;
  int level = 1;
  bool soundMuted = true;
};

// A world with the managers the UI talks to (animation, level, audio from its scene template,
// ad manager, a bare gameplay manager), a main camera and the canvas template, on the fixed
// clock. Nothing has run a frame yet: tests may change the UI manager's settings first.
class GuiWorld : public GameTestWorld {
 public:
  explicit GuiWorld(SavedState saved = {}) {
    store->SetInt(PlayerPreferences::LEVEL, saved.level);
    PlayerPreferences::Of(world).UpdateCoins(saved.coins);
    PlayerPreferences::Of(world).SaveSoundState(saved.soundMuted);

    engine::RegisterUiComponents(registry);
    engine::RegisterTextComponents(registry);
    engine::RegisterCameraComponents(registry);
    engine::RegisterAudioComponents(registry);
    game::RegisterCoreComponents(registry);
    game::RegisterUiComponents(registry);

    GameObject* camera = world.CreateObject("Main Camera");
    camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 10, -10});
    camera->transform().SetEulerAngles({45, 0, 0});

    AddManager<AnimationManager>("AnimationManager");
    levelManager = AddManager<LevelManager>("LevelManager");
    adManager = AddManager<BestAdManager>("BestAdManager");
    gameplay = AddManager<BareGameplayManager>("GameplayManager");
    audio = AddAudio();
    canvas = engine::Instantiate(world, *resources().LoadTemplate("Prefabs/UI/Canvas"));
    gui = canvas->GetComponent<GUIManager>();
  }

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

  LevelManager* levelManager = nullptr;
  BestAdManager* adManager = nullptr;
  AudioManager* audio = nullptr;
  GameObject* canvas = nullptr;
  GUIManager* gui = nullptr;
};

}  // namespace game::test
