#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/automation/GameHost.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"

namespace engine {
class KeyValueStore;
}

namespace game {
class GameplayManager;
class GUIManager;
}  // namespace game

namespace app {

// The game itself as the runner and the window drive it: a world holding the main scene, with
// the player's save behind the preferences.
class GameSession : public engine::GameHost {
 public:
  static constexpr const char* MAIN_SCENE = "Scenes/Main";

  GameSession(uint64_t seed, const std::filesystem::path& assets, std::shared_ptr<engine::KeyValueStore> save);
  ~GameSession() override;

  engine::World& world() override { return *world_; }
  void Frame(float deltaTime) override;
  void AddSnapshotFields(engine::SnapshotBuilder& snapshot) override;
  engine::HostAnswer Tap(std::string_view objectName) override;
  engine::HostAnswer Teleport(engine::Vector3 position) override;
  engine::SteeringStep Steer(float x, float z) override;
  engine::HostAnswer EndLevel(bool isWin, int coins, float multiplier) override;
  // The store (and its player) is built one frame after the scene.
  bool IsReady() override { return Player() != nullptr; }

 private:
  game::GameplayManager* Gameplay() const;
  game::GUIManager* Gui() const;
  engine::GameObject* Player() const;
  // Puts the HUD's notice up while the disk refuses the save's writes, and down once they go
  // through again. Looks at the UI only when that changes.
  void ShowSaveTrouble();

  // The registry outlives the world: the world's cached templates point into it.
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::World> world_;
  // Why the disk refuses the save's writes, as the HUD shows it; empty while it takes them.
  std::string saveTroubleShown_;
};

}  // namespace app
