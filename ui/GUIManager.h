/*
 * Declares the UI manager, whose definitions are spread over several source files that share the
 * private scene references filled once in Awake. Game code enters through SetUIState, the HUD
 * calls and the ad callbacks. Three flags coordinate work that overlaps in time: _isTransition
 * makes SetUIState ignore requests, _popTextOnGoing stops a running message from replaying its
 * intro, and _floatingTextOnGoing makes new amounts add to the one on screen. The matching public
 * getters only read them.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DuoBehaviour.h"
#include "cosmetics/ShopUiHost.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Template.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "rewards/AdListener.h"
#include "ui/RenderSettings.h"

namespace engine {
class TweenService;
}  // namespace engine

namespace game {

// These types appear here only as pointers and references, so their headers are left to the source
// files that use them.
class ShopItem;
class EndLevelView;
class PopUpView;
class ShopScreenView;

// The UI manager on the root of the screen canvas: the UI state and its changes, the HUD (coin
// counter with flying coins, the pop text line, a floating amount), the show and hide
// animations of the screen sections, the sound and vibration switches, and the modules it
// builds from templates (mute button, pop-up, end-level screen, tap prompt, transition).
// Modules that are not built yet are looked for and skipped: their hooks never fail.
class GUIManager : public DuoBehaviour, public ShopUiHost, public AdListener {
 public:
  static constexpr int LevelCount = 5;
  static constexpr float UiNotSpecificAnimDuration = 0.5f;
  static constexpr float NonRewardedButtonDelay = 1.5f;
  static constexpr const char* LevelProgressSectionObjName = "CurrentLevelProgress";
  static constexpr const char* CollectibleUiObjName = "CollectibleSection";
  // Split evenly into a wait and the count itself: at speed 1 the counter rests for 0.625 seconds
  // and then counts for 0.625.
  static constexpr float AddCollectibleAnimDuration = 1.25f;
  static constexpr const char* ControllerUiTitle = "DRAG TO MOVE";
  static constexpr float ControlSectionFadeInDuration = 0.5f;
  static constexpr float ControllerUiFingerSpeed = 1.0f;
  static constexpr const char* ControllerUiObjName = "ControllerSection";
  static constexpr float LevelsAnimDuration = 0.25f;
  static constexpr const char* LevelsSectionObjName = "LevelsSection";
  static constexpr bool BossLevelActive = true;
  static constexpr bool KeysLevelsActive = true;
  static constexpr int KeyLevelsDivider = 2;
  static constexpr const char* DimObjBgName = "DIMBg";
  static constexpr float DimDuration = 0.25f;
  static constexpr float DimAmount = 0.5f;

  static constexpr const char* SafeAreaName = "SafeArea";
  static constexpr const char* PopUpTextName = "PopUpText";
  static constexpr const char* LevelCompletedSpritePath = "Canvas/levelCompleted";
  static constexpr const char* LevelNextSpritePath = "Canvas/levelNext";
  static constexpr const char* LevelCurrentSpritePath = "Canvas/levelCurrent";
  // Applies only when SetUIState is called with delayBeforeTransition and the state has a
  // follow-up.
  static constexpr float StateFollowUpDelay = 0.25f;
  // Measured from the latest amount, because each AddFloatingText call restarts the timer.
  static constexpr float FloatingTextStay = 1.75f;

  // PopText picks one at random when it is called without a text; if the list is emptied it shows
  // an empty line.
  std::vector<std::string> SuccessTexts{"Great!", "Awesome!", "Perfect!", "Success!"};
  std::vector<std::string> FailTexts{"Unlucky", "Failed", "Try Again"};
  // Preload lasts until Start enters the main menu.
  UIState guiActiveState = UIState::Preload;
  Ref<TextLabel> popupText;
  game::GameType GameType = game::GameType::None;
  game::ControllerType ControllerType = game::ControllerType::DragFourWays;
  // Resource path of the end-level screen; empty while the game has none.
  std::string endLevelUITemplate;
  // The root of the built screen, null while none is up. KillEndLevelUI destroys the object and
  // clears this.
  Ref<GameObject> endLevelUi;
  Ref<GameObject> activePopUp;
  Ref<GameObject> tapTapObj;
  Ref<GameObject> enterPlayerName;
  std::map<std::string, TemplateRef> UIModules;
  // Also served to the shop side through the ExtraMultiplierAmount override.
  float extraMultiplierAmount = 0.0f;
  bool isHapticOn = false;
  bool isAudioOn = false;
  Ref<Button> hapticButton;
  Ref<Button> muteButton;
  // Asked of the display at creation; the front end reads it.
  RenderSettings renderSettings;

  int currentLevel() const { return _currentLevel; }
  bool IsTransition() const { return _isTransition; }
  // Covers plain messages only: PopText with repeatAnim set does not touch the flag.
  bool IsPopTextOnGoing() const { return _popTextOnGoing; }
  bool IsFloatingTextOnGoing() const { return _floatingTextOnGoing; }
  GameObject* player() const { return _playerTransform.Get(); }
  Slider* LevelProgressBar() const { return _levelProgressBar.Get(); }
  // The running hold-to-play hint; stale once the hint is hidden.
  const engine::Sequence& fingerSequence() const { return _fingerSeq; }
  // Replaces the bar that Awake found in the level progress section.
  void SetLevelProgressBar(Slider* slider);

  // UI states.
  void SetUIState(UIState uiState, bool delayBeforeTransition = false, int collectedCoinAmount = 1,
                  float multiplierAmount = 1.0f, const std::string& rewardedLoseText = "SKIP LEVEL?",
                  const std::string& interstitialLoseText = "RETRY", bool usingRewardSlider = true,
                  bool usingFillObject = true, float fillPercentStart = 0.0f, float fillPercentEnd = 0.2f,
                  const ShopItem* fillObject = nullptr);
  // Forces both states without the checks, clean-up or follow-up of SetUIState.
  void UIStateOverride(UIState uistate, GameState gamestate);
  // The default rewarded text differs by route: a direct call offers "REVIVE", while SetUIState
  // passes on its own default, "SKIP LEVEL?".
  void EndLevelUI(EndScreen screenType, int setLevelCollectedAmount = 1, float setLevelMultiplierAmount = 1.0f,
                  const std::string& optionalRewardedLoseText = "REVIVE",
                  const std::string& optionalInterstitialLoseText = "RETRY", bool usingRewardSlider = true,
                  bool usingFillObject = true, float fillPercentStart = 0.0f, float fillPercentEnd = 0.2f,
                  const ShopItem* fillObject = nullptr);
  // May be called with no screen up; the main menu and in-game states both do so on entry.
  void KillEndLevelUI();
  // Returns before the level has ended: the ending runs in a delayed callback, and isWin decides
  // whether success or failure is reported.
  void RewardedAdCompleted(RewardedContext context, bool isWin);
  void InterstitialAdCompleted(bool isWin);
  float ExtraMultiplierAmount() const override { return extraMultiplierAmount; }

  // The HUD.
  void UpdateCoinText(int amount = 0);
  // Animates the label and coins and does not write the saved balance. fromPosition is a canvas
  // point and counts only when centerPlayer is false. With floatingIconAmount at 0 the number
  // still counts up, but without coins or sound.
  void AddCollectibleToUI(int amountToAdd = 1, float iconSpreadFactor = 0.0f, float animSpeedMultiplier = 1.0f,
                          bool textActive = true, bool centerPlayer = true, Vector3 fromPosition = Vector3::Zero(),
                          int floatingIconAmount = 1, bool skipFirstStep = true);
  void CollectibleUpdatedAnim();
  // With repeatAnim each call restarts the whole animation. Without it, a call made while a
  // message is up swaps the text and colour and extends its stay.
  void PopText(std::optional<std::string> popText = std::nullopt, bool repeatAnim = false,
               const std::string& textColor = "#FFFFFF");
  void KillPopText();
  // textStartPos is a world position, used only when no amount is on screen; later amounts join
  // the one already there.
  void AddFloatingText(float amountToAdd, float textAnimDuration, Vector3 textStartPos);
  void FloatingTextComplete();

  // Modules and switches.
  void LoadModules();
  void MainMenuModules(bool init);
  void MuteToggle();
  void HapticToggle();
  void UpdateAudioState(bool isActive);
  void UpdateHapticState(bool isActive);
  void UpdateAudioStateFromSave();
  void UpdateHapticStateFromSave();
  // The positive callback has no default, so each caller must pass one; the negative one may be
  // left empty.
  void PopUp(const std::string& setUpperTitle, const std::string& setHeader, const std::string& setInfoText,
             int setPriceText, std::function<void()> setPositiveButton, std::function<void()> setNegativeButton = {},
             const std::string& setPositiveButtonText = "YES", const std::string& setNegativeButtonText = "NO",
             const std::string& desiredPositiveButtonSound = "Button");
  void PopUpClose();
  void UpdateShop();
  void UpdateSingleShopCell(const ShopItem& item);
  void TriggerShopCellNegativity(const ShopItem& item);
  void InitTapTap();
  void KillTapTap();
  void UITransition(std::function<void()> callThisAfter, std::optional<std::string> worldName = std::nullopt,
                    std::optional<std::string> levelNo = std::nullopt);
  void SetPlayer(Transform* player);
  void SetPlayerName(const std::string& name);
  void GuiActiveState(bool activeState, GameObject* guiName);

  // Screen sections.
  void InitLevelProgressSection();
  void KillLevelProgressSection();
  void UpdateRacingPos(int playerPos);
  void InitCollectibleSection();
  void KillCollectibleSection();
  void InitLevelsSection();
  void KillLevelsSection();
  void InitControlsSection();
  void KillControlsSection();
  void KillObjAnimLoop(const std::string& animName);
  // Runs `doOnComplete` once the panel has dimmed.
  void DoDimBg(std::function<void()> doOnComplete = {});
  void KillDimBg();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::TweenService& tweens() const;
  // Through the animation manager when there is one, else on this component's own clock.
  void CallAfter(std::function<void()> action, float delay);
  void FindSceneObjects();
  GameObject* FindInSafeArea(std::string_view name) const;
  // A null section gives null, so lookups can be chained without testing each step.
  GameObject* FindInSection(const Ref<GameObject>& section, std::string_view name) const;
  GameObject* CreateModule(const std::string& key);
  EndLevelView* endLevelView() const;
  PopUpView* popUpView() const;
  ShopScreenView* OpenShopScreen() const;

  // HUD helpers.
  TextLabel* collectibleLabel() const;
  // Without a player this is the canvas point of the world origin.
  Vector3 PlayerCanvasPoint() const;
  // Gives the zero vector when there is no main camera or it carries no Camera component.
  Vector3 WorldToCanvas(Vector3 world) const;
  // The copy belongs to the caller, which has to see that it is destroyed; in the coin flight
  // FlyCoinHome does this on arrival. Null when there is no icon to copy.
  GameObject* CopyCollectibleIcon();
  void LaunchFlyingCoin(Vector3 fromPosition, float iconSpreadFactor, float animSpeedMultiplier,
                        int floatingIconAmount, bool skipFirstStep);
  void FlyCoinHome(GameObject& coin, Vector3 target, float duration, float delay, int floatingIconAmount);
  // Expects popupText to be set. The sequence is returned so that the repeating message can append
  // its hold.
  engine::Sequence PopTextIntro();
  void HidePopText();

  // Section helpers.
  void ShowLevelBox(int index, int level, int currentLevel, int& completed);
  void StartControllerLoop();
  void StartHoldToPlayLoop(GameObject& finger, GameObject* area);
  std::vector<std::string> ControllerLoopIds() const;

  // A copy of the saved level, refreshed by each SetUIState call that is not dropped.
  int _currentLevel = 1;
  Ref<GameObject> _mainCamera;
  // The player's object: the flying coins start from its screen point.
  Ref<GameObject> _playerTransform;
  bool _isTransition = false;
  // Set when the first amount is placed and cleared only when the fade-out has completed.
  bool _floatingTextOnGoing = false;
  // Set by a plain PopText and cleared as soon as its fade-out begins.
  bool _popTextOnGoing = false;
  // Seconds from the latest plain PopText call to the fade-out.
  float _popTextDuration = 2.0f;
  // Root of the named section lookups; without it those section references stay null.
  Ref<GameObject> _safeArea;
  Ref<GameObject> _levelProgressSectionUi;
  Ref<Slider> _levelProgressBar;
  // This and the three references below are resolved once in Awake, so an object added to the
  // scene later is not picked up.
  Ref<GameObject> _collectibleUi;
  Ref<GameObject> _collectibleUiText;
  Ref<GameObject> _collectibleUiBg;
  Ref<GameObject> _collectibleUiIcon;
  Ref<GameObject> _controllerUi;
  engine::Sequence _fingerSeq;
  SpriteRef _levelCompletedSprite;
  SpriteRef _levelNextSprite;
  SpriteRef _levelCurrentSprite;
  Ref<GameObject> _levelsSectionUi;
  Ref<GameObject> _dimBgPanel;
};

}  // namespace game
