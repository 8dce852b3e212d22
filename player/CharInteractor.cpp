/*
 * Player contacts are sorted by tag: a coin is paid and shrunk away, the lines start or end the
 * bonus run, and a zone is asked to interact. The object last handled stays in activeTriggerObject
 * until its exit, so more enter events from it do nothing. Collisions only update
 * activeCollisionObject.
 */
#include "player/CharInteractor.h"

#include "store/CharCollector.h"
#include "gameplay/GameplayManager.h"
#include "store/WorldManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/tween/TweenService.h"
#include "store/InteractionZone.h"
#include "store/RunGate.h"
#include "ui/GUIManager.h"

namespace game {

void CharInteractor::Start() {
  LoadManagers();
  collector = GetComponent<CharCollector>();
}

void CharInteractor::OnTriggerEnter(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (activeTriggerObject == &object) return;
  if (object.CompareTag(COIN_TAG) && object.name() != COLLECTED_COIN_NAME) CollectCoin(object);
  if (object.CompareTag(FINISH_LINE_TAG) && Need(gameplayManager, "gameplayManager")) gameplayManager->EndParkour();
  if (object.CompareTag(START_LINE_TAG)) {
    // A refusal leaves the line unremembered, so another touch before leaving it tells again.
    if (auto refusal = StartLineRefusal()) {
      // Returning here also skips the zone check and the assignment at the end.
      if (Need(uiManager, "uiManager")) uiManager->PopText(*refusal, false, "#FFFFFF");
      return;
    }
    if (Need(gameplayManager, "gameplayManager")) gameplayManager->StartParkour();
  }
  if (object.CompareTag(INTERACTION_ZONE_TAG))
    if (auto* zone = object.GetComponent<InteractionZone>()) zone->Interact();
  activeTriggerObject = &object;
}

// Only the latest object is remembered, so leaving an earlier one while already inside another
// changes nothing.
void CharInteractor::OnTriggerExit(engine::Collider& other) {
  if (activeTriggerObject == &other.gameObject()) activeTriggerObject.Reset();
}

void CharInteractor::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject && activeCollisionObject != collision.gameObject)
    activeCollisionObject = collision.gameObject;
}

void CharInteractor::OnCollisionExit(const engine::Collision& collision) {
  if (collision.gameObject && activeCollisionObject == collision.gameObject) activeCollisionObject.Reset();
}

void CharInteractor::CollectCoin(GameObject& coin) {
  // Renamed first: a coin being collected never pays twice.
  coin.SetName(COLLECTED_COIN_NAME);
  // The shrink outlasts this call, so the callback holds a Ref and checks it: the coin may be gone
  // before the tween ends.
  Ref<GameObject> coinRef = &coin;
  GetWorld().GetService<engine::TweenService>().Scale(coin.transform(), 0.0f, COIN_SHRINK_DURATION).OnComplete([coinRef] {
    if (coinRef) coinRef->world()->Destroy(coinRef.Get());
  });
  // Paid at contact, not when the shrink ends, while the coin's position can still be read.
  if (Need(gameplayManager, "gameplayManager")) gameplayManager->GainCoin(coin.transform().position(), COIN_VALUE);
}

std::optional<std::string> CharInteractor::StartLineRefusal() const {
  // The result does not stop the call: RunRefusal gets the pointers as they are, null included,
  // and decides.
  Need(worldManager, "worldManager");
  return RunRefusal(gameplayManager.Get(), worldManager.Get(), collector.Get());
}

}  // namespace game
