/*
 * Adds a click listener to the Button on its object that starts the game, checking the gameplay
 * manager at each press; without a Button it does nothing.
 */
#include "ui/StartButtonBinding.h"

#include "gameplay/GameplayManager.h"
#include "platform/ui/Button.h"

namespace game {

void StartButtonBinding::Start() {
  LoadManagers();
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  Ref<StartButtonBinding> self(this);
  button->onClick.AddListener([self] {
    if (self && self->Need(self->gameplayManager, "gameplayManager")) self->gameplayManager->StartGame();
  });
}

}  // namespace game
