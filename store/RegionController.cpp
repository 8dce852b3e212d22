/*
 * Runs the purchase of a closed region, from the player's first contact to the opened floor.
 * Entering starts a timed routine if the coins suffice; leaving stops it and resets the board.
 * When the wait ends, the purchase is checked again, the region opens, the states are saved and
 * the coins are taken. Opening from a save takes the same path without sound, effect or animation.
 * The activated flag and the disabled volumes keep an open region from being bought again.
 */
#include "store/RegionController.h"

#include <string>

#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "persistence/SaveRecords.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "store/CharCollector.h"
#include "store/PriceBoardFeedback.h"
#include "store/StorageController.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

constexpr const char* PLAYER_TAG = "Player";

// Null gives null, so lookups can be chained: without a price label there is no board, hence no
// marker, and callers skip both.
GameObject* ParentObject(GameObject* object) {
  Transform* parent = object ? object->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

}  // namespace

// The world load opens regions right after the level is built, before their first frame.
void RegionController::Awake() {
  LoadManagers();
  // The volumes must be known before a save opens the region; ActivateRegion skips a missing one
  // and would leave it enabled.
  boxVolume_ = GetComponent<engine::BoxCollider>();
  capsuleVolume_ = GetComponent<engine::CapsuleCollider>();
}

void RegionController::Start() {
  LoadManagers();
  if (!priceText) return;
  priceText->SetText(std::to_string(price));
  // The resting colour is what the label returns to after the red flush.
  cachedColor = priceText->color();
}

GameObject* RegionController::PriceBoard() const { return priceText ? ParentObject(&priceText->gameObject()) : nullptr; }

GameObject* RegionController::Marker() const { return ParentObject(PriceBoard()); }

Vector3 RegionController::BuyPoint() const {
  // The box centre gives x and z, while the height stays that of the region itself. Without a box
  // the marker's position serves, and without a marker the region's own.
  if (boxVolume_) {
    const auto bounds = boxVolume_->bounds();
    return {bounds.center.x, transform().position().y, bounds.center.z};
  }
  GameObject* marker = Marker();
  return marker ? marker->transform().position() : transform().position();
}

void RegionController::ShowClosed(bool closed) {
  if (GameObject* marker = Marker()) marker->SetActive(closed);
  if (closedObject) closedObject->SetActive(closed);
}

void RegionController::DeactivateRegion() {
  if (setActiveObject) setActiveObject->SetActive(false);
  ShowClosed(true);
}

void RegionController::ActivateRegion(bool isComingFromSave) {
  isActivated = true;
  ShowClosed(false);
  if (!isComingFromSave) {
    if (Need(audioManager, "audioManager")) {
      audioManager->PlaySfx("ShelfUnlock", 1.0f, false, 0.5f, 1.0f);
      audioManager->PlaySfx("Region", 1.0f, false, 0.5f, 1.0f);
    }
    if (Need(gameplayManager, "gameplayManager"))
      gameplayManager->SpawnVfx("AreaUnlock", transform().position() + Vector3{0, UNLOCK_VFX_RISE, 0},
                                UNLOCK_VFX_DURATION, nullptr, UNLOCK_VFX_SCALE);
    // The growth tweens are set up before the content is switched on below.
    PopContent();
  }
  if (setActiveObject) setActiveObject->SetActive(true);
  if (capsuleVolume_) capsuleVolume_->SetEnabled(false);
  if (boxVolume_) boxVolume_->SetEnabled(false);
}

void RegionController::PopContent() {
  if (!setActiveObject) return;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Transform& content = setActiveObject->transform();
  // The axes overlap: y runs from 0 to 0.75 s, z from 0.3 to 0.95 s and x from 0.1 to 1.0 s, so x
  // finishes last.
  tweens.ScaleY(content, 1.0f, 0.75f).From(0.0f).SetEase(engine::Ease::OutBounce);
  tweens.ScaleX(content, 1.0f, 0.9f).SetDelay(0.1f).From(0.0f).SetEase(engine::Ease::OutBounce);
  tweens.ScaleZ(content, 1.0f, 0.65f).SetDelay(0.3f).From(0.0f).SetEase(engine::Ease::OutBounce);
}

void RegionController::OnTriggerEnter(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (!object.CompareTag(PLAYER_TAG)) return;
  // Only the first contact starts a purchase. With two overlapping volumes the count goes 1, 2 on
  // the way in and 1, 0 on the way out, and only the 0 counts as leaving.
  if (++playerContacts_ > 1 || activeCollector) return;
  activeCollector = object.GetComponent<CharCollector>();
  if (activeCollector && BuyZoneEntered()) buying_ = StartRoutine(TryBuyRegion());
}

void RegionController::OnTriggerExit(engine::Collider& other) {
  GameObject& object = other.gameObject();
  if (!object.CompareTag(PLAYER_TAG)) return;
  if (playerContacts_ > 0 && --playerContacts_ > 0) return;
  if (!activeCollector) return;
  BuyZoneExited(activeCollector);
  // Stopping the routine is what cancels the purchase when the player leaves early.
  StopRoutine(buying_);
  activeCollector.Reset();
}

bool RegionController::CanBeBought() const {
  // Exactly enough coins will do: at a price of 100, 100 coins pass and 99 do not.
  return !isActivated && PlayerPreferences::Of(GetWorld()).coins() >= price;
}

bool RegionController::BuyZoneEntered() {
  return PriceBoardFeedback::ShowEntered(GetWorld().GetService<engine::TweenService>(), PriceBoard(), priceText.Get(),
                                         cachedColor, price, buyInteractionDelay, CanBeBought());
}

Routine RegionController::TryBuyRegion() {
  if (!activeCollector) co_return;
  activeCollector->ShowProgress(buyInteractionDelay);
  co_await WaitSeconds{buyInteractionDelay};
  // The collector may be gone after the wait, so it is tested again.
  if (activeCollector) BuyRegion(activeCollector);
}

void RegionController::BuyZoneExited(Ref<CharCollector> collector) {
  PriceBoardFeedback::ShowAtRest(GetWorld().GetService<engine::TweenService>(), PriceBoard(), priceText.Get(), price);
  if (collector) collector->EndProgress();
}

void RegionController::BuyRegion(Ref<CharCollector> collector) {
  // The coins may have changed during the wait, so the check at entry is not enough.
  if (!CanBeBought()) return;
  // The board and the progress display are reset while the marker is still shown.
  BuyZoneExited(collector);
  ActivateRegion(false);
  if (Need(worldManager, "worldManager")) {
    // The region is already flagged as activated when the save runs.
    worldManager->SaveRegions();
    for (const auto& storage : worldManager->storages) {
      // Only the first storage of the matching type is opened; the loop ends there.
      if (!storage || storage->storageType != regionType) continue;
      storage->ActivateStorage(false);
      worldManager->SaveStorages();
      break;
    }
  }
  PlayerPreferences& prefs = PlayerPreferences::Of(GetWorld());
  prefs.ConsumeCoin(price);
  // The balance is read after the payment, so the display shows what is left.
  if (Need(uiManager, "uiManager")) uiManager->UpdateCoinText(prefs.coins());
  if (Need(gameplayManager, "gameplayManager")) gameplayManager->WorldUpdated();
}

}  // namespace game
