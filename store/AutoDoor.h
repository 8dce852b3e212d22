#pragma once

#include <string>
#include <vector>

#include "core/DuoBehaviour.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

// A door that slides open for bodies of one tag and shuts when one of them leaves. The door to
// the run stays shut for a player who may not set off yet and says why.
class AutoDoor : public DuoBehaviour {
 public:
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr const char* OPEN_TRIGGER = "Open";
  static constexpr const char* CLOSE_TRIGGER = "Close";
  static constexpr const char* DOOR_SOUND = "Door";
  static constexpr float OPEN_PITCH = 1.25f;
  static constexpr float CLOSE_PITCH = 0.95f;

  std::string triggerTag;
  std::vector<Ref<engine::Animator>> animator;
  bool isOpen = false;
  bool isParkourDoor = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;

 private:
  // The player is kept out of the run's door, with the reason shown, when it may not run yet.
  bool RefusesPlayer(const GameObject& player);
  void SetTriggers(const char* trigger);
};

}  // namespace game
