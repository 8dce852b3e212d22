/*
 * Runs the trash bin: the player stepping in opens the lid and starts a timed throw, and stepping
 * out cancels the throw and closes it. A set activeCollector means the bin is in use, and the
 * trigger handlers and the throw routine all go by it. The routine doesn't restart itself, so each
 * visit gives one throw and the player has to leave and return for another.
 */
#include "store/TrashController.h"

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenService.h"
#include "store/CharCollector.h"
#include "store/Product.h"
#include "store/WorldManager.h"

namespace game {

namespace {

// Compared with the closed pose, the open lid is tilted 80 degrees about x and sits 0.25 higher
// and 0.2 further towards negative z.
constexpr Vector3 OPEN_EULER{-80.0f, 0.0f, 0.0f};
constexpr Vector3 OPEN_POSITION{0.0f, 1.55f, -0.3f};
constexpr Vector3 CLOSED_EULER{0.0f, 0.0f, 0.0f};
constexpr Vector3 CLOSED_POSITION{0.0f, 1.3f, -0.1f};
constexpr const char* ZONE_MARK_NAME = "Zone";

}  // namespace

void TrashController::Start() {
  LoadManagers();
  // Brings the lid to its closed pose at the start, without the sound.
  TrashClose(false);
}

void TrashController::OnTriggerEnter(engine::Collider& other) {
  GameObject& body = other.gameObject();
  if (!body.CompareTag(PLAYER_TAG) || activeCollector) return;
  activeCollector = body.GetComponent<CharCollector>();
  // A player body without a CharCollector leaves the reference empty, so the bin stays closed and
  // free.
  if (!activeCollector) return;
  // The collector is set before the routine starts, because the routine reads it.
  throwing_ = StartRoutine(TryThrowTrash());
  TrashOpen();
}

void TrashController::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(PLAYER_TAG) || !activeCollector) return;
  // The reference is needed here, so it is reset last. Leaving before the delay has passed throws
  // nothing.
  activeCollector->EndProgress();
  StopRoutine(throwing_);
  throwing_ = {};
  activeCollector.Reset();
  TrashClose(true);
}

void TrashController::TrashOpen() {
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx("TrashCan", 1.3f, false, 0.5f, 1.0f);
  isOpen_ = true;
  MoveLid(OPEN_EULER, OPEN_POSITION);
}

void TrashController::TrashClose(bool playSound) {
  if (playSound && Need(audioManager, "audioManager")) {
    audioManager->PlaySfx("TrashCan", 1.1f, false, 0.5f, 1.0f);
    Ref<AudioManager> audio = audioManager;
    if (Need(animManager, "animManager"))
      animManager->CallAfter(
          [audio] {
            if (audio) audio->PlaySfx("TrashCanClose", 0.6f, false, 0.5f, 1.0f);
          },
          CLOSE_SOUND_DELAY);
  }
  isOpen_ = false;
  MoveLid(CLOSED_EULER, CLOSED_POSITION);
}

void TrashController::MoveLid(Vector3 euler, Vector3 localPosition) {
  if (!trashCanHead) return;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Transform& lid = trashCanHead->transform();
  tweens.LocalRotate(lid, euler, LID_TIME).SetEase(engine::Ease::OutBounce);
  tweens.LocalMove(lid, localPosition, LID_TIME).SetEase(engine::Ease::OutBounce);
}

Routine TrashController::TryThrowTrash() {
  // With empty hands no progress shows, but the wait still runs, and products picked up meanwhile
  // are thrown at its end.
  if (CanThrowTrash()) activeCollector->ShowProgress(interactionDelay);
  co_await WaitSeconds{interactionDelay};
  if (activeCollector) ThrowTrash();
}

bool TrashController::CanThrowTrash() const {
  // The list can hold dead references, so its size alone doesn't prove there is something to
  // throw.
  if (!activeCollector) return false;
  for (const auto& product : activeCollector->productsInHand)
    if (product) return true;
  return false;
}

void TrashController::ThrowTrash() {
  if (!CanThrowTrash()) return;
  const Vector3 p = trashCanHead ? trashCanHead->transform().position() : transform().position();
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  for (const Ref<Product>& product : activeCollector->productsInHand) {
    if (!product) continue;
    Transform& t = product->transform();
    // A settling move into the hand must not pull it back out of the bin.
    tweens.KillTarget(t, false);
    // Shrinking and jumping take the same time, so a product vanishes as it lands and is destroyed
    // then. It outlives its place in the hand list, hence the Ref checked on landing.
    tweens.Scale(t, 0.0f, THROW_TIME);
    Ref<GameObject> thrown = &product->gameObject();
    tweens.Jump(t, {p.x, THROW_LANDING_Y, p.z}, THROW_POWER, 1, THROW_TIME).OnComplete([thrown] {
      if (thrown) thrown->world()->Destroy(thrown.Get());
    });
  }
  // The hand is emptied at once, while the products are still in flight, so they no longer count
  // as carried.
  activeCollector->productsInHand.clear();
  activeCollector->AdjustProductsInHand();
  // The stock these came from may not have been written since they were picked up.
  if (Need(worldManager, "worldManager")) worldManager->SaveStorages();
}

// Takes x and z from the first direct child named "Zone" but the height from the bin; without such
// a child it gives the bin's own position.
Vector3 TrashController::ZonePoint() const {
  for (Transform* child : transform().children())
    if (child->gameObject().name() == ZONE_MARK_NAME) {
      const Vector3 at = child->position();
      return {at.x, transform().position().y, at.z};
    }
  return transform().position();
}

}  // namespace game
