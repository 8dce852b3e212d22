/*
 * Drives the UI states and the end of a level. Awake registers the manager and resolves the scene
 * objects by name; Start then loads managers and modules and enters the main menu. SetUIState
 * takes down the old sections at once and builds the new ones in a follow-up, run immediately or
 * after a short delay, while the two end states build the end-level screen directly. When an ad
 * completes, control returns here: the screen ends the level first, then the level manager hears
 * the result. Deferred callbacks hold a Ref to the manager and check it before touching anything.
 */
#include "ui/GUIManager.h"

#include "core/AnimationManager.h"
#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/LevelManager.h"
#include "core/TransformExtensions.h"
#include "persistence/PlayerPreferences.h"
#include "platform/camera/Camera.h"
#include "platform/resources/Instantiate.h"
#include "platform/ui/InputField.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenService.h"
#include "ui/EndLevelView.h"

namespace game {

namespace {

// The wait in seconds between a completed ad and the end of the level; the longer value below
// applies only to multiplied coins when there are coins to count.
constexpr float AD_END_DELAY = 0.2f;
constexpr float MULTIPLIED_COINS_END_DELAY = 1.8f;

}  // namespace

engine::TweenService& GUIManager::tweens() const { return GetWorld().GetService<engine::TweenService>(); }

void GUIManager::Awake() {
  RootManager::Of(GetWorld()).Register(&RootManager::uiManager, this);
  Vector2 screen = GetWorld().input().screenSize;
  renderSettings = RenderSettings::ForScreen(screen.x, screen.y);
  FindSceneObjects();
}

// Order matters: the safe area must be set before the FindInSafeArea calls, and the collectible
// section before the three lookups inside it. A missing object leaves its reference null, and
// lookups beneath it give null as well instead of failing.
void GUIManager::FindSceneObjects() {
  Transform* safeArea = transform().Find(SafeAreaName);
  _safeArea = safeArea ? &safeArea->gameObject() : nullptr;
  _mainCamera = GetWorld().FindWithTag(engine::Camera::MAIN_CAMERA_TAG);

  auto& resources = GetWorld().GetService<engine::Resources>();
  _levelCompletedSprite = resources.LoadSprite(LevelCompletedSpritePath);
  _levelNextSprite = resources.LoadSprite(LevelNextSpritePath);
  _levelCurrentSprite = resources.LoadSprite(LevelCurrentSpritePath);

  _dimBgPanel = FindInSafeArea(DimObjBgName);
  _controllerUi = FindInSafeArea(ControllerUiObjName);
  _levelsSectionUi = FindInSafeArea(LevelsSectionObjName);
  _levelProgressSectionUi = FindInSafeArea(LevelProgressSectionObjName);
  _collectibleUi = FindInSafeArea(CollectibleUiObjName);
  _collectibleUiText = FindInSection(_collectibleUi, "CollectibleText");
  _collectibleUiBg = FindInSection(_collectibleUi, "CollectibleBG");
  _collectibleUiIcon = FindInSection(_collectibleUi, "CollectibleIcon");
  // Looked up from this object's own transform, not inside the safe area like the sections.
  if (Transform* pop = transform().Find(PopUpTextName)) popupText = pop->gameObject().GetComponent<TextLabel>();
  if (_levelProgressSectionUi) _levelProgressBar = _levelProgressSectionUi->GetComponentInChildren<Slider>(true);
}

GameObject* GUIManager::FindInSafeArea(std::string_view name) const {
  return _safeArea ? TransformExtensions::FindObjectWithName(_safeArea->transform(), name) : nullptr;
}

GameObject* GUIManager::FindInSection(const Ref<GameObject>& section, std::string_view name) const {
  return section ? TransformExtensions::FindObjectWithName(section->transform(), name) : nullptr;
}

// UpdateCoinText comes last because it does nothing while the collectible section is inactive. The
// main menu's follow-up, which runs at once here, has called InitCollectibleSection by then.
void GUIManager::Start() {
  LoadManagers();
  LoadModules();
  SetUIState(UIState::MainMenu);
  UpdateCoinText(PlayerPreferences::Of(GetWorld()).coins());
}

void GUIManager::Update() {
  // A debug key: the tap prompt has no other way in.
  if (GetWorld().input().GetKeyDown("G")) InitTapTap();
}

void GUIManager::OnDestroy() { RootManager::Of(GetWorld()).Release(&RootManager::uiManager, this); }

void GUIManager::SetLevelProgressBar(Slider* slider) { _levelProgressBar = slider; }

void GUIManager::CallAfter(std::function<void()> action, float delay) {
  if (Need(animManager, "animManager")) {
    animManager->CallAfter(std::move(action), delay);
  } else {
    // All actions delayed this way share the one name "CallAfter", so they cannot be told apart by
    // name.
    Invoke("CallAfter", delay, std::move(action));
  }
}

void GUIManager::SetUIState(UIState uiState, bool delayBeforeTransition, int collectedCoinAmount,
                            float multiplierAmount, const std::string& rewardedLoseText,
                            const std::string& interstitialLoseText, bool usingRewardSlider, bool usingFillObject,
                            float fillPercentStart, float fillPercentEnd, const ShopItem* fillObject) {
  // A request made during a transition is dropped, not queued, and the caller is not told.
  if (_isTransition) return;
  _currentLevel = PlayerPreferences::Of(GetWorld()).GetLevel();

  // The follow-up may run StateFollowUpDelay later, when the manager may already be destroyed, so
  // it captures a Ref and tests it instead of capturing a bare this.
  Ref<GUIManager> self(this);
  std::function<void()> followUp;
  switch (uiState) {
    case UIState::MainMenu:
      if (Need(audioManager, "audioManager")) audioManager->OnMainMenu();
      KillLevelProgressSection();
      KillEndLevelUI();
      followUp = [self] {
        if (!self) return;
        self->MainMenuModules(true);
        // Set in the follow-up, so with a delay guiActiveState keeps its old value for another
        // 0.25 seconds.
        self->guiActiveState = UIState::MainMenu;
        self->InitControlsSection();
        self->InitCollectibleSection();
      };
      break;
    case UIState::InGame:
      KillLevelsSection();
      KillControlsSection();
      KillEndLevelUI();
      followUp = [self] {
        if (!self) return;
        self->InitCollectibleSection();
        self->InitLevelProgressSection();
      };
      break;
    // Both end states leave followUp empty, so delayBeforeTransition has no effect on them and the
    // raw fillObject pointer is not carried into a delayed follow-up.
    case UIState::FailLevel:
    case UIState::SuccessLevel:
      KillLevelProgressSection();
      EndLevelUI(uiState == UIState::FailLevel ? EndScreen::Fail : EndScreen::Success, collectedCoinAmount,
                 multiplierAmount, rewardedLoseText, interstitialLoseText, usingRewardSlider, usingFillObject,
                 fillPercentStart, fillPercentEnd, fillObject);
      break;
    // Any other state, Preload among them, throws; only UIStateOverride can put such a value in
    // place.
    default:
      throw ArgumentOutOfRange("uiState");
  }
  if (!followUp) return;
  if (delayBeforeTransition) {
    CallAfter(std::move(followUp), StateFollowUpDelay);
  } else {
    followUp();
  }
}

// Changes the two state values only: no section is shown or hidden. Without a gameplay manager the
// game state is skipped but the UI state is still set.
void GUIManager::UIStateOverride(UIState uistate, GameState gamestate) {
  if (Need(gameplayManager, "gameplayManager")) gameplayManager->gameState = gamestate;
  guiActiveState = uistate;
}

void GUIManager::EndLevelUI(EndScreen screenType, int setLevelCollectedAmount, float setLevelMultiplierAmount,
                            const std::string& optionalRewardedLoseText,
                            const std::string& optionalInterstitialLoseText, bool usingRewardSlider,
                            bool usingFillObject, float fillPercentStart, float fillPercentEnd,
                            const ShopItem* fillObject) {
  // Set before the template check, so a game without an end-level screen still changes state.
  guiActiveState = screenType == EndScreen::Fail ? UIState::FailLevel : UIState::SuccessLevel;
  if (endLevelUITemplate.empty()) return;
  TemplateRef screen = GetWorld().GetService<engine::Resources>().LoadTemplate(endLevelUITemplate);
  endLevelUi = engine::Instantiate(GetWorld(), *screen, &transform());
  if (EndLevelView* view = endLevelView())
    view->InitEndLevelUI(screenType, setLevelCollectedAmount, setLevelMultiplierAmount, optionalRewardedLoseText,
                         optionalInterstitialLoseText, usingRewardSlider, usingFillObject, fillPercentStart,
                         fillPercentEnd, fillObject);
}

void GUIManager::KillEndLevelUI() {
  if (!endLevelUi) return;
  GetWorld().Destroy(endLevelUi.Get());
  // Cleared at once so that endLevelView() finds nothing from here on and a second call returns
  // early.
  endLevelUi.Reset();
}

// Searched for on each call, not cached. It gives null when no screen is up or the template
// carries no such component, so callers must test the result.
EndLevelView* GUIManager::endLevelView() const {
  return endLevelUi ? endLevelUi->GetComponentInChildren<EndLevelView>(true) : nullptr;
}

void GUIManager::RewardedAdCompleted(RewardedContext context, bool isWin) {
  float delay = AD_END_DELAY;
  if (context == RewardedContext::MultiplyCoin) {
    // Runs before numCoins is read, so the delay reflects the coins as they stand after the view
    // has started its animation. With MultiplyCoin, 12 coins give a wait of 1.8 seconds and 0
    // coins give 0.2.
    if (EndLevelView* view = endLevelView()) view->RunMultiplyCoinAnimation();
    bool gainedCoins = Need(gameplayManager, "gameplayManager") && gameplayManager->numCoins != 0;
    delay = gainedCoins ? MULTIPLIED_COINS_END_DELAY : AD_END_DELAY;
  }
  Ref<GUIManager> self(this);
  CallAfter(
      [self, context, isWin] {
        if (!self) return;
        // The view ends the level before the level manager is told, since the manager's reaction
        // may replace the screen.
        if (EndLevelView* view = self->endLevelView()) view->EndCurrentLevel();
        if (!self->Need(self->levelManager, "levelManager")) return;
        if (isWin) {
          // The flag is false only for ClaimItem; other rewards and the interstitial path pass
          // true.
          self->levelManager->OnLevelSuccess(context != RewardedContext::ClaimItem);
        } else {
          self->levelManager->OnLevelFail();
        }
      },
      delay);
}

// Ends the level in the same order as a rewarded ad, but with no coin animation and with the short
// delay in every case.
void GUIManager::InterstitialAdCompleted(bool isWin) {
  Ref<GUIManager> self(this);
  CallAfter(
      [self, isWin] {
        if (!self) return;
        if (EndLevelView* view = self->endLevelView()) view->EndCurrentLevel();
        if (!self->Need(self->levelManager, "levelManager")) return;
        if (isWin) {
          self->levelManager->OnLevelSuccess(true);
        } else {
          self->levelManager->OnLevelFail();
        }
      },
      AD_END_DELAY);
}

// Keeps the game object, not the transform. Passing null clears the player, after which flying
// coins start from the screen point of the world origin.
void GUIManager::SetPlayer(Transform* player) { _playerTransform = player ? &player->gameObject() : nullptr; }

void GUIManager::SetPlayerName(const std::string& name) {
  if (!enterPlayerName) return;
  if (auto* field = enterPlayerName->GetComponentInChildren<engine::InputField>(true)) field->SetText(name);
}

void GUIManager::GuiActiveState(bool activeState, GameObject* guiName) {
  if (guiName) guiName->SetActive(activeState);
}

}  // namespace game
