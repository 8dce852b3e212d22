#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/DuoBehaviour.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace game {

// Guides a new player through the first store in five steps, from the first crate to the first
// run. Each step shows its guide (a ring on the floor and an arrow) at the object it is about
// and types its instruction under the player's feet. Steps only move forward: the store's
// objects report what the player did, and a step that the store can no longer let the player
// do (nothing left to carry, to sell or to buy) is passed, so no save leaves a player without
// a way to the run.
class TutorialController : public DuoBehaviour {
 public:
  static constexpr int STEP_COUNT = 5;
  static constexpr int LAST_STEP = STEP_COUNT - 1;
  static constexpr float TYPE_DURATION = 2.0f;
  static constexpr float TEXT_OFFSET_Z = -1.25f;

  std::vector<Ref<GameObject>> tutorialLines;
  Ref<engine::TextLabel> tutorialText;
  int tutorialStep = -1;
  std::array<std::string, STEP_COUNT> tutorialTexts{"PICK UP PRODUCTS", "PLACE PRODUCTS ON SHELF",
                                                    "GO TO PAYMENT POINT", "BUY NEW SHELF", "GET MORE PRODUCTS"};

  void TutorialStep(int index);
  // Where the current step's guide stands; none before the first step.
  std::optional<Vector3> Target() const;
  std::string Text() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Moves the guide of a step to the live object it is about, when the store has one.
  void PlaceGuide(GameObject& guide, int step) const;
  std::optional<Vector3> GuidePointOf(int step) const;
  bool CannotBeDone(int step) const;
  bool NothingToCarry() const;
  bool NothingToSell() const;
  bool NothingToBuy() const;
  void FollowPlayer();
};

}  // namespace game
