#pragma once

#include "platform/automation/GameHost.h"
#include "platform/core/World.h"

namespace engine {

// The host of a plain scene: a world and nothing the game adds beside it. It knows the player
// character by the scene's "Player" tag and steers it the way the game's touch controls read a
// finger: a press in the lower middle of the screen anchors the joystick, then the finger leans
// a short way from there toward where the player should go (up the screen is world +z, right is
// world +x). A tap presses a UI button directly, as a click on it would.
class SceneHost : public GameHost {
 public:
  static constexpr const char* PLAYER_TAG = "Player";

  explicit SceneHost(uint64_t seed) : world_(seed) {}

  World& world() override { return world_; }
  void Frame(float deltaTime) override { world_.Frame(deltaTime); }
  void AddSnapshotFields(SnapshotBuilder& snapshot) override;
  HostAnswer Tap(std::string_view objectName) override;
  HostAnswer Teleport(Vector3 position) override;
  SteeringStep Steer(float x, float z) override;

 private:
  GameObject* Player() const { return world_.FindWithTag(PLAYER_TAG); }

  World world_;
};

}  // namespace engine
