#pragma once

#include <string>

#include "core/DuoBehaviour.h"

namespace engine {
class ParticleSystem;
class TextLabel;
}  // namespace engine

namespace game {

// A spot on the floor where coins buy something: the cashier, a worker, or the next level of
// one of four upgrades. Stepping on it opens the purchase pop-up when the coins suffice. A
// hiring zone is bought once, vanishes and puts its person to work; an upgrade zone stays and
// costs more with each level, up to its maximum.
class InteractionZone : public DuoBehaviour {
 public:
  static constexpr const char* LEVEL_PREFIX = "<size=11>LV.</size>\n";
  static constexpr const char* MAXED_TEXT = "It is already maxed.";
  static constexpr const char* POP_TEXT_COLOR = "#FFFFFF";
  static constexpr const char* CASHIER_TAG = "Cashier";
  static constexpr const char* WORKER_TAG = "Worker";
  static constexpr const char* DESK_SPOT_NAME = "InteractZoneVfx";
  static constexpr float WORKER_SOUND_DELAY = 0.25f;
  static constexpr float WORKER_RETRY_STEP = 0.5f;

  int uid = 0;
  InteractionType type = InteractionType::PurchaseCashier;
  int reqBaseGold = 0;
  int reqExtraGoldPerLevel = 0;
  int maxUpgrade = 1;
  int level = 1;
  Ref<engine::ParticleSystem> displayObjVfx;
  Ref<GameObject> displayObjPos;
  // The template of the figure standing on the zone; empty for none.
  std::string displayObj;
  bool waveAnim = false;
  Ref<engine::TextLabel> lvlText;
  Ref<engine::TextLabel> reqGoldText;
  bool isPurchased = false;
  bool isLoadedBySave = false;
  int curWorkerTrialCount = 0;
  int maxWorkerTrialCount = 20;

  int price() const { return reqBaseGold + reqExtraGoldPerLevel * (level - 1); }
  bool IsUpgradeType() const;

  void Interact();
  void CompletePurchase(bool isUpdatedBySave);
  void UpdateUpgradeLevel(int newLevel, bool isUpdatedBySave);
  void ShowOrUpdatePopupRegardingType();
  void ShowPurchasePopup(const std::string& interactionType, const std::string& interactionItem,
                         const std::string& infoText);
  void UpdatePriceAndLevelText();
  void SetDisplay();
  void TryCreatingWorker();

  // A float of the pop-up as people write it: 0.55, 1.75, 2.
  static std::string ShortDecimal(float value);

 protected:
  void Start() override;

 private:
  void Confirm();
  void ProcessZone(bool isUpdatedBySave);
  void ProcessZone(int newLevel);
  void HireCashier(bool isUpdatedBySave);
  void HireWorker(bool isUpdatedBySave);
  void ReleaseWorker();
  void PopText(const std::string& text) const;
  void PlayGain() const;
};

}  // namespace game
