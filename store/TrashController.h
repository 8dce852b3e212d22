#pragma once

#include "core/DuoBehaviour.h"

namespace game {

class CharCollector;

// The bin where the player gets rid of what it does not want to carry: the lid opens as the
// player steps up, and after a short wait everything in the hand jumps in and is gone. One
// visit empties the hand once; throwing again takes stepping away and back.
class TrashController : public DuoBehaviour {
 public:
  static constexpr const char* PLAYER_TAG = "Player";
  static constexpr float LID_TIME = 0.35f;
  static constexpr float THROW_TIME = 0.4f;
  static constexpr float THROW_POWER = 1.5f;
  static constexpr float THROW_LANDING_Y = 0.2f;
  static constexpr float CLOSE_SOUND_DELAY = 0.2f;

  float interactionDelay = 2.0f;
  Ref<GameObject> trashCanHead;
  // The player's collector while the player is in the zone.
  Ref<CharCollector> activeCollector;

  void TrashOpen();
  void TrashClose(bool playSound);
  Routine TryThrowTrash();
  void ThrowTrash();
  bool CanThrowTrash() const;
  bool IsOpen() const { return isOpen_; }
  // A point on the floor inside the zone, clear of the bin, where the player stands to throw.
  Vector3 ZonePoint() const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;

 private:
  void MoveLid(Vector3 euler, Vector3 localPosition);
  RoutineHandle throwing_;
  bool isOpen_ = false;
};

}  // namespace game
