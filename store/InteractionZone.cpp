/*
 * Sells an upgrade or a hire to a player standing at the zone. A contact leads to Interact, which
 * checks level and coins and opens a pop-up; its confirmation checks both again, takes the coins
 * and applies the sale. Upgrades raise a level that is handed to the gameplay manager, while hires
 * hide the zone and release the cashier or worker placed under it. Loading a save enters through
 * the same two methods, CompletePurchase and UpdateUpgradeLevel, but without sound, effects or
 * payment.
 */
#include "store/InteractionZone.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "character/CharAnimator.h"
#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "core/TransformExtensions.h"
#include "gameplay/GameplayManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/navigation/NavigationSurface.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/text/TextLabel.h"
#include "store/CashierController.h"
#include "store/Worker.h"
#include "store/WorldManager.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

constexpr const char* POSITIVE_TEXT = "OK";
constexpr const char* NEGATIVE_TEXT = "Later";
constexpr const char* GAIN_SOUND = "Gain";

}  // namespace

void InteractionZone::Start() {
  LoadManagers();
  UpdatePriceAndLevelText();
  SetDisplay();
}

// Separates zones that are sold level by level from those sold once. The switch has no default, so
// only a value outside the enum reaches the throw.
bool InteractionZone::IsUpgradeType() const {
  switch (type) {
    case InteractionType::UpgradePlayerStack:
    case InteractionType::UpgradeWorkerStack:
    case InteractionType::UpgradeChargeSpeed:
    case InteractionType::UpgradeWorkerSpeed:
      return true;
    case InteractionType::PurchaseCashier:
    case InteractionType::PurchaseWorker:
      return false;
  }
  throw ArgumentOutOfRange("type");
}

// Cuts trailing zeros and then a bare point: 1.5 goes from "1.500" to "1.5", and 10 from "10.000"
// through "10." to "10". The point stops the cut, so zeros of the whole part survive. A tiny
// negative such as -0.0001 ends as "-0" and is turned into "0".
std::string InteractionZone::ShortDecimal(float value) {
  // Three decimals are more than any level gives; the float's last bits are noise.
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
  std::string s(text);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

void InteractionZone::UpdatePriceAndLevelText() {
  if (reqGoldText) reqGoldText->SetText(std::to_string(price()));
  if (IsUpgradeType() && lvlText) lvlText->SetText(LEVEL_PREFIX + std::to_string(level));
}

void InteractionZone::SetDisplay() {
  // An empty name means there is no figure to show, so the effect meant to go with it is stopped
  // as well.
  if (displayObj.empty()) {
    if (displayObjVfx) displayObjVfx->Stop();
    return;
  }
  TemplateRef figure = GetWorld().GetService<engine::Resources>().LoadTemplate(displayObj);
  Transform& at = displayObjPos ? displayObjPos->transform() : transform();
  // The figure stands at the display point if there is one, but is a child of the zone either way,
  // so it disappears when the zone is hidden.
  GameObject* shown = engine::Instantiate(GetWorld(), *figure, at.position(), at.rotation(), &transform());
  if (!waveAnim) return;
  if (auto* animator = shown->GetComponentInChildren<CharAnimator>())
    animator->SetAnimation(AnimationType::DisplayAnimation, -1, true, false, false);
}

void InteractionZone::PopText(const std::string& text) const {
  if (Need(uiManager, "uiManager")) uiManager->PopText(text, false, POP_TEXT_COLOR);
}

void InteractionZone::PlayGain() const {
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx(GAIN_SOUND, 1.0f, false, 0.5f, 1.0f);
}

void InteractionZone::Interact() {
  // A bought hiring zone is hidden; a contact in the frame it went is not a second sale.
  if (isPurchased) return;
  const int coins = PlayerPreferences::Of(GetWorld()).coins();
  // The level is checked before the price, so a zone that is sold out never asks for more coins.
  // Having exactly the price is enough; with a price of 500 and 320 coins the text asks for 180
  // more.
  if (IsUpgradeType() && level >= maxUpgrade) {
    PopText(MAXED_TEXT);
    return;
  }
  if (coins >= price())
    ShowOrUpdatePopupRegardingType();
  else
    PopText("Need " + std::to_string(price() - coins) + " more bucks!");
}

// Interact and Confirm call this for an upgrade only while level is below maxUpgrade, so the next
// level described here is one the zone really sells.
void InteractionZone::ShowOrUpdatePopupRegardingType() {
  // What the next level gives.
  const int next = level + 1;
  // The upgrade texts read their numbers through g without a further check; the hiring texts do
  // not use it.
  if (IsUpgradeType() && !Need(gameplayManager, "gameplayManager")) return;
  const GameplayManager* g = gameplayManager.Get();
  switch (type) {
    case InteractionType::PurchaseCashier:
      ShowPurchasePopup("Hire cashier?", "Cashier", "Cashier <color=#2CCF8D>collects</color> money");
      return;
    case InteractionType::PurchaseWorker:
      ShowPurchasePopup("Hire worker?", "Worker", "Workers <color=#2CCF8D>organizes</color> shelves");
      return;
    case InteractionType::UpgradePlayerStack:
      ShowPurchasePopup("Upgrade capacity?", "Player Capacity",
                        "New <color=#2CCF8D>capacity:</color> " + std::to_string(g->PlayerStackCapacityAt(next)) + " items");
      return;
    case InteractionType::UpgradeWorkerStack:
      ShowPurchasePopup("Upgrade worker capacity?", "Worker Capacity",
                        "New <color=#2CCF8D>capacity:</color> " + std::to_string(g->WorkerStackCapacityAt(next)) + " items");
      return;
    case InteractionType::UpgradeChargeSpeed:
      ShowPurchasePopup("Upgrade charge speed?", "Charge Speed",
                        "New <color=#2CCF8D>time:</color> " + ShortDecimal(g->ChargeDurationAt(next)));
      return;
    case InteractionType::UpgradeWorkerSpeed:
      ShowPurchasePopup("Upgrade worker speed?", "Worker Speed",
                        "New <color=#2CCF8D>speed:</color> " + ShortDecimal(g->WorkerSpeedAt(next)));
      return;
  }
  throw ArgumentOutOfRange("type");
}

void InteractionZone::ShowPurchasePopup(const std::string& interactionType, const std::string& interactionItem,
                                        const std::string& infoText) {
  if (!uiManager) return;
  // The pop-up may stay open longer than the zone exists, so its callback holds a reference that
  // it can test.
  Ref<InteractionZone> self(this);
  uiManager->PopUp(
      interactionItem, interactionType, infoText, price(),
      [self] {
        if (self) self->Confirm();
      },
      {}, POSITIVE_TEXT, NEGATIVE_TEXT, GAIN_SOUND);
}

// The balance is read when "OK" is pressed: coins may have gone elsewhere since the pop-up
// opened.
void InteractionZone::Confirm() {
  PlayerPreferences& prefs = PlayerPreferences::Of(GetWorld());
  if (isPurchased || prefs.coins() < price()) {
    if (Need(uiManager, "uiManager")) uiManager->PopUpClose();
    return;
  }
  if (IsUpgradeType() && level >= maxUpgrade) {
    if (Need(uiManager, "uiManager")) uiManager->PopUpClose();
    PopText(MAXED_TEXT);
    return;
  }
  // The coins are taken before the level rises, so the price charged belongs to the level being
  // left. Further down, price() is asked again to decide whether the next level can be offered.
  prefs.ConsumeCoin(price());
  if (Need(uiManager, "uiManager")) uiManager->UpdateCoinText(prefs.coins());

  if (IsUpgradeType()) {
    // This hands the new level to the gameplay manager, so it has to come before the upgrade
    // status is saved.
    UpdateUpgradeLevel(level + 1, false);
    if (Need(gameplayManager, "gameplayManager")) gameplayManager->SaveUpgradeStatus();
    // At the top level there is nothing more to offer: the dialog closes however rich one is.
    if (level < maxUpgrade && prefs.coins() >= price())
      ShowOrUpdatePopupRegardingType();
    else if (Need(uiManager, "uiManager"))
      uiManager->PopUpClose();
    return;
  }
  // Sets isPurchased before the zones are saved.
  CompletePurchase(false);
  if (Need(worldManager, "worldManager")) worldManager->SaveInteractionZones();
  if (Need(uiManager, "uiManager")) uiManager->PopUpClose();
}

// Ignores upgrade zones. A purchase restored from a save is applied once, and later calls from a
// save return early; otherwise the person would be released a second time.
void InteractionZone::CompletePurchase(bool isUpdatedBySave) {
  if (IsUpgradeType()) return;
  if (isUpdatedBySave) {
    if (isLoadedBySave) return;
    isLoadedBySave = true;
  }
  isPurchased = true;
  // A save can be applied before Start has loaded the managers.
  if (!gameplayManager) LoadManagers();
  if (!isUpdatedBySave) PlayGain();
  ProcessZone(isUpdatedBySave);
}

// The argument type picks the overload: a bool carries out a hire, an int passes on an upgrade
// level. Passing 1 instead of true would compile and hire nobody.
void InteractionZone::ProcessZone(bool isUpdatedBySave) {
  if (type == InteractionType::PurchaseCashier) HireCashier(isUpdatedBySave);
  if (type == InteractionType::PurchaseWorker) HireWorker(isUpdatedBySave);
}

void InteractionZone::HireCashier(bool isUpdatedBySave) {
  CashierController* desk = worldManager ? worldManager->cashierController.Get() : nullptr;
  if (!isUpdatedBySave) {
    if (Need(gameplayManager, "gameplayManager")) gameplayManager->PlayPlayerVfx("Bought");
    // Customers already waiting at the desk are served as soon as the cashier is bought.
    if (desk) desk->GetPayment();
  }
  // The person is taken out before the zone is hidden: it works on, the zone is gone.
  GameObject* cashier = TransformExtensions::FindObjectWithTag(transform(), CASHIER_TAG);
  gameObject().SetActive(false);
  if (!cashier) return;
  Transform* storeRoot = gameplayManager && gameplayManager->world ? &gameplayManager->world->transform() : nullptr;
  cashier->transform().SetParent(storeRoot, true);
  // The marker at the desk is hidden and the cashier takes its position; without a desk or marker
  // the cashier stays where the zone had it.
  if (GameObject* spot = desk ? TransformExtensions::FindObjectWithName(desk->transform(), DESK_SPOT_NAME) : nullptr) {
    spot->SetActive(false);
    cashier->transform().SetPosition(spot->transform().position());
  }
  cashier->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  // From here on customers start the payment themselves on arrival, and the limit on the cash desk
  // queue no longer holds.
  if (Need(gameplayManager, "gameplayManager")) gameplayManager->cashier = cashier;
}

void InteractionZone::HireWorker(bool isUpdatedBySave) {
  if (!isUpdatedBySave) {
    if (Need(gameplayManager, "gameplayManager")) gameplayManager->PlayPlayerVfx("Bought");
    if (Need(animManager, "animManager")) {
      // The delayed sound captures the audio manager alone, so it does not depend on the zone,
      // which is hidden by then.
      Ref<AudioManager> audio = audioManager;
      animManager->CallAfter(
          [audio] {
            if (audio) audio->PlaySfx("WorkerCreated", 1.0f, false, 0.5f, 1.0f);
          },
          WORKER_SOUND_DELAY);
    }
  }
  gameObject().SetActive(false);
  TryCreatingWorker();
}

// The worker waits on the zone until there is navigation to walk on: tries at 0, 0.5, 1.5,
// 3 ... s, and after the last failed try it stays where it is.
void InteractionZone::TryCreatingWorker() {
  // The wait grows with the number of failed tries: 0, 0.5, 1 and 1.5 seconds add up to the times
  // above. The comparison lets the try numbered maxWorkerTrialCount still run. The timer belongs
  // to the animation manager, not to the hidden zone.
  if (curWorkerTrialCount > maxWorkerTrialCount || !Need(animManager, "animManager")) return;
  Ref<InteractionZone> self(this);
  animManager->CallAfter(
      [self] {
        if (self) self->ReleaseWorker();
      },
      static_cast<float>(curWorkerTrialCount) * WORKER_RETRY_STEP);
}

// Either releases the worker or counts a failed try and schedules the next one. The surface is
// reached through gameplayManager, so past the first check the manager is known to exist.
void InteractionZone::ReleaseWorker() {
  engine::NavigationSurface* surface = gameplayManager ? gameplayManager->navigationSurface.Get() : nullptr;
  if (!surface || !surface->HasBuiltData()) {
    ++curWorkerTrialCount;
    TryCreatingWorker();
    return;
  }
  GameObject* person = TransformExtensions::FindObjectWithTag(transform(), WORKER_TAG);
  if (!person) return;
  Transform* people = gameplayManager->peopleWorld ? &gameplayManager->peopleWorld->transform() : nullptr;
  person->transform().SetParent(people, true);
  // The body is kinematic while the worker waits on the zone and is handed to physics only now
  // that there is ground to walk on.
  if (auto* body = person->GetComponent<engine::RigidBody>()) body->SetIsKinematic(false);
  Worker* worker = person->AddComponent<Worker>();
  worker->state = WorkerState::GoStorage;
  if (Need(worldManager, "worldManager")) worldManager->workers.emplace_back(worker);
}

// Applies a bought or saved level; of the saved ones only the first counts. With maxUpgrade 5, a
// level of 9 becomes 5 and 0 becomes 1. The inner max keeps the upper bound from falling below 1,
// which std::clamp does not allow.
void InteractionZone::UpdateUpgradeLevel(int newLevel, bool isUpdatedBySave) {
  if (!IsUpgradeType()) return;
  if (isUpdatedBySave) {
    if (isLoadedBySave) return;
    isLoadedBySave = true;
  }
  if (!gameplayManager) LoadManagers();
  // A saved level beyond what the zone sells can only be damage; it is not passed on.
  level = std::clamp(newLevel, 1, std::max(1, maxUpgrade));
  if (!isUpdatedBySave) PlayGain();
  UpdatePriceAndLevelText();
  ProcessZone(level);
}

// Copies the level into the one manager field that belongs to this zone's type. Hiring zones have
// no level and change nothing.
void InteractionZone::ProcessZone(int newLevel) {
  if (!Need(gameplayManager, "gameplayManager")) return;
  switch (type) {
    case InteractionType::UpgradePlayerStack:
      gameplayManager->playerStackLevel = newLevel;
      return;
    case InteractionType::UpgradeWorkerStack:
      gameplayManager->workerStackLevel = newLevel;
      return;
    case InteractionType::UpgradeChargeSpeed:
      gameplayManager->playerChargeSpeedLevel = newLevel;
      return;
    case InteractionType::UpgradeWorkerSpeed:
      gameplayManager->workerMoveSpeedLevel = newLevel;
      return;
    case InteractionType::PurchaseCashier:
    case InteractionType::PurchaseWorker:
      return;
  }
}

}  // namespace game
