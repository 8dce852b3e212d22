/*
 * Opens and shuts a door from trigger events, firing the same animation trigger on each animator
 * found under the object at start. isOpen links the two handlers: entering acts only on a shut
 * door and leaving only on an open one. A player at a parkour door must first pass the run check.
 */
#include "store/AutoDoor.h"

#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "store/CharCollector.h"
#include "store/RunGate.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"

namespace game {

void AutoDoor::Start() {
  LoadManagers();
  animator.clear();
  for (engine::Animator* found : gameObject().GetComponentsInChildren<engine::Animator>()) animator.emplace_back(found);
}

void AutoDoor::OnTriggerEnter(engine::Collider& other) {
  const GameObject& body = other.gameObject();
  if (!body.CompareTag(triggerTag) || isOpen) return;
  if (body.CompareTag(PLAYER_TAG)) {
    // Returning before isOpen is set keeps the refused player's exit silent too, because
    // OnTriggerExit then finds the door shut.
    if (isParkourDoor && RefusesPlayer(body)) return;
    if (Need(audioManager, "audioManager")) audioManager->PlaySfx(DOOR_SOUND, OPEN_PITCH, false, 0.5f, 1.0f);
  }
  isOpen = true;
  SetTriggers(OPEN_TRIGGER);
}

void AutoDoor::OnTriggerExit(engine::Collider& other) {
  const GameObject& body = other.gameObject();
  if (!body.CompareTag(triggerTag) || !isOpen) return;
  if (body.CompareTag(PLAYER_TAG) && Need(audioManager, "audioManager"))
    audioManager->PlaySfx(DOOR_SOUND, CLOSE_PITCH, false, 0.5f, 1.0f);
  isOpen = false;
  SetTriggers(CLOSE_TRIGGER);
}

bool AutoDoor::RefusesPlayer(const GameObject& player) {
  Need(worldManager, "worldManager");
  auto refusal = RunRefusal(gameplayManager.Get(), worldManager.Get(), player.GetComponent<CharCollector>());
  // An empty result means no objection; otherwise it holds the text to pop up.
  if (!refusal) return false;
  if (Need(uiManager, "uiManager")) uiManager->PopText(*refusal, false, "#FFFFFF");
  return true;
}

void AutoDoor::SetTriggers(const char* trigger) {
  for (const auto& controller : animator)
    if (controller) controller->SetTrigger(trigger);
}

}  // namespace game
