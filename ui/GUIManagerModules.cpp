// The UI manager's modules (pieces built from templates) and the sound and vibration switches.
// A module that is not in the table, or that carries no controller yet, is skipped.
#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "cosmetics/ShopManager.h"
#include "persistence/PlayerPreferences.h"
#include "platform/audio/AudioMixer.h"
#include "platform/haptics/Haptics.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"
#include "ui/GUIManager.h"
#include "ui/PopUpView.h"
#include "ui/ShopScreenView.h"
#include "ui/TransitionView.h"

namespace game {

namespace {

constexpr const char* POP_UP_MODULE = "UIPopUp";
constexpr const char* MUTE_BUTTON_MODULE = "MuteButton";
constexpr const char* TAP_TAP_MODULE = "TapTap";
constexpr const char* TRANSITION_MODULE = "UITransition";
constexpr const char* POP_UP_PATH = "Prefabs/UI/PopUp";
constexpr const char* MUTE_BUTTON_PATH = "Prefabs/UI/MuteButton";
constexpr const char* TAP_TAP_PATH = "Prefabs/UI/TapTap";
constexpr float TRANSITION_DURATION = 4.0f;

// A switch button shows its child "On" or its child "Off".
void ShowSwitch(engine::Button& button, bool on) {
  // Each child is looked up on its own, so a button that has just one of the two still shows or
  // hides that one correctly.
  if (Transform* t = button.transform().Find("On")) t->gameObject().SetActive(on);
  if (Transform* t = button.transform().Find("Off")) t->gameObject().SetActive(!on);
}

}  // namespace

// Fills the table that CreateModule reads, so it has to run before a pop-up, mute button or tap
// prompt can be built.
void GUIManager::LoadModules() {
  auto& resources = GetWorld().GetService<engine::Resources>();
  UIModules[POP_UP_MODULE] = resources.LoadTemplate(POP_UP_PATH);
  UIModules[MUTE_BUTTON_MODULE] = resources.LoadTemplate(MUTE_BUTTON_PATH);
  UIModules[TAP_TAP_MODULE] = resources.LoadTemplate(TAP_TAP_PATH);
}

GameObject* GUIManager::CreateModule(const std::string& key) {
  // The lookup uses find rather than the index operator, which would add an empty entry for an
  // unknown key.
  auto it = UIModules.find(key);
  if (it == UIModules.end() || !it->second) return nullptr;
  return engine::Instantiate(GetWorld(), *it->second, &transform());
}

// Shows the main menu's buttons when init is true and hides them when it is false. The mute button
// is built on the first call that succeeds and reused afterwards, so its listener is added once.
void GUIManager::MainMenuModules(bool init) {
  if (!muteButton) {
    if (GameObject* created = CreateModule(MUTE_BUTTON_MODULE)) {
      muteButton = created->GetComponentInChildren<engine::Button>(true);
      // The listener keeps a Ref and tests it before use, so a click that arrives after the
      // manager is gone does nothing.
      Ref<GUIManager> self(this);
      if (muteButton)
        muteButton->onClick.AddListener([self] {
          if (self) self->MuteToggle();
        });
    }
  }
  if (muteButton) muteButton->gameObject().SetActive(init);
  // Runs after the button exists, so that a newly built one gets its On or Off picture from the
  // saved setting.
  UpdateAudioStateFromSave();
  if (Need(shopManager, "shopManager") && shopManager->shopActive && shopManager->shopButton) shopManager->shopButton->SetActive(init);
}

void GUIManager::MuteToggle() {
  UpdateAudioState(!isAudioOn);
  // The click is requested after the volume has changed, so switching the sound on makes the
  // listener audible before its own click is played.
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx("Button");
  if (isHapticOn) GetWorld().GetService<engine::Haptics>().LightImpact();
}

void GUIManager::HapticToggle() {
  UpdateHapticState(!isHapticOn);
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx("Button");
}

// The single place where sound changes state: button picture, flag, listener volume and saved
// setting move together. Setting the flag elsewhere would leave the other three behind.
void GUIManager::UpdateAudioState(bool isActive) {
  if (muteButton) ShowSwitch(*muteButton, isActive);
  isAudioOn = isActive;
  GetWorld().GetService<engine::AudioMixer>().SetListenerVolume(isActive ? 1.0f : 0.0f);
  // The save holds the opposite sense, muted rather than on, hence the negation.
  // UpdateAudioStateFromSave negates again: a stored true comes back as isActive false and volume
  // 0.
  PlayerPreferences::Of(GetWorld()).SaveSoundState(!isActive);
}

void GUIManager::UpdateHapticState(bool isActive) {
  if (hapticButton) ShowSwitch(*hapticButton, isActive);
  isHapticOn = isActive;
  // The gameplay manager keeps its own copy of the flag, which has to be refreshed here to stay
  // equal to isHapticOn.
  if (Need(gameplayManager, "gameplayManager")) gameplayManager->isHapticsEnabled = isActive;
  PlayerPreferences::Of(GetWorld()).SaveHapticState(!isActive);
}

void GUIManager::UpdateAudioStateFromSave() { UpdateAudioState(!PlayerPreferences::Of(GetWorld()).IsSoundMuted()); }

void GUIManager::UpdateHapticStateFromSave() { UpdateHapticState(!PlayerPreferences::Of(GetWorld()).IsHapticMuted()); }

PopUpView* GUIManager::popUpView() const {
  // Passing true also searches inactive children, so the view is found even while its panel is
  // hidden.
  return activePopUp ? activePopUp->GetComponentInChildren<PopUpView>(true) : nullptr;
}

void GUIManager::PopUp(const std::string& setUpperTitle, const std::string& setHeader, const std::string& setInfoText,
                       int setPriceText, std::function<void()> setPositiveButton,
                       std::function<void()> setNegativeButton, const std::string& setPositiveButtonText,
                       const std::string& setNegativeButtonText, const std::string& desiredPositiveButtonSound) {
  // An open pop-up is reused: a second call replaces the texts and callbacks of the same panel
  // instead of stacking another on top.
  if (!activePopUp) activePopUp = CreateModule(POP_UP_MODULE);
  if (PopUpView* view = popUpView())
    view->UpdatePopUp(setUpperTitle, setHeader, setInfoText, setPriceText, std::move(setPositiveButton),
                      std::move(setNegativeButton), setPositiveButtonText, setNegativeButtonText,
                      desiredPositiveButtonSound);
}

// Closing counts as a refusal. Where the panel has a negative button, its click is invoked, so the
// callback given to PopUp as setNegativeButton gets its chance to run; this branch does not
// destroy the panel itself.
void GUIManager::PopUpClose() {
  if (!activePopUp) return;
  PopUpView* view = popUpView();
  engine::Button* negative = view ? view->NegativeButton() : nullptr;
  if (negative) {
    negative->onClick.Invoke();
  } else {
    // A bare panel has no answer to give and nobody else to close it.
    GetWorld().Destroy(activePopUp.Get());
  }
  // Clearing the reference makes the next PopUp build a new panel.
  activePopUp.Reset();
}

// The shop builds its screen under this manager, so the open one is an active child here.
ShopScreenView* GUIManager::OpenShopScreen() const { return gameObject().GetComponentInChildren<ShopScreenView>(); }

void GUIManager::UpdateShop() {
  // Reopens the tab that is already showing, so a refresh keeps the player's place. With no open
  // screen there is nothing to refresh.
  if (ShopScreenView* screen = OpenShopScreen()) screen->OpenShop(screen->ActiveTab(), true);
}

void GUIManager::UpdateSingleShopCell(const ShopItem& item) {
  if (ShopScreenView* screen = OpenShopScreen()) screen->UpdateCell(item);
}

void GUIManager::TriggerShopCellNegativity(const ShopItem& item) {
  if (ShopScreenView* screen = OpenShopScreen()) screen->TriggerCellNegativity(item);
}

void GUIManager::InitTapTap() {
  if (!tapTapObj) tapTapObj = CreateModule(TAP_TAP_MODULE);
}

void GUIManager::KillTapTap() {
  if (tapTapObj) GetWorld().Destroy(tapTapObj.Get());
  // Reset follows Destroy because Destroy needs the pointer; once cleared, InitTapTap can build a
  // new object.
  tapTapObj.Reset();
}

void GUIManager::UITransition(std::function<void()> callThisAfter, std::optional<std::string> worldName,
                              std::optional<std::string> levelNo) {
  auto it = UIModules.find(TRANSITION_MODULE);
  // Unlike CreateModule, this passes no parent to Instantiate; the manager's transform is handed
  // to TransitionStart instead.
  GameObject* overlay =
      it != UIModules.end() && it->second ? engine::Instantiate(GetWorld(), *it->second) : nullptr;
  TransitionView* view = overlay ? overlay->GetComponentInChildren<TransitionView>(true) : nullptr;
  if (!view) {
    // Without an overlay to hide it behind, the change still has to happen.
    if (overlay) GetWorld().Destroy(overlay);
    // This runs before UITransition returns, whereas with a view the callback is handed over to
    // the transition. Callers must cope with both timings.
    if (callThisAfter) callThisAfter();
    return;
  }
  view->TransitionStart(transform(), TRANSITION_DURATION, std::move(callThisAfter), std::move(worldName),
                        std::move(levelNo));
}

}  // namespace game
