/*
 * Fills the purchase dialog, wires its two buttons and plays its opening. UpdatePopUp always goes
 * through Open, which on its first call remembers the UI state, the game state and the background
 * colour before asking for LevelMenu. Later calls replace the texts and actions without opening
 * again. The positive button runs its action and leaves the dialog up unless that action closes
 * it; the negative one runs its action and then closes, which restores the remembered states and
 * destroys the object.
 */
#include "ui/PopUpController.h"

#include "core/AudioManager.h"
#include "gameplay/GameplayManager.h"
#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/CoinPositioner.h"
#include "ui/GUIManager.h"

namespace game {

namespace {

constexpr float PRESS_SCALE = 1.1f;
constexpr float PRESS_SCALE_DURATION = 0.15f;
constexpr float PRESS_TINT_DURATION = 0.25f;
// Two yoyo loops are one swing out and one back, so the text and the background end where they
// began.
constexpr int PRESS_LOOPS = 2;

void SetText(const Ref<engine::TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void PopUpController::Start() {
  LoadManagers();
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx(OPEN_SOUND, OPEN_SOUND_PITCH);
}

engine::Image* PopUpController::Background() const { return GetComponent<engine::Image>(); }

void PopUpController::Open() {
  if (opened_) return;
  opened_ = true;
  // Start loads the managers too, but the dialog can be filled before its first frame, when Start
  // has not run yet.
  LoadManagers();
  if (engine::Image* background = Background()) defaultBgColor = background->color();
  // Both states are read before the override below; read after it, they would be LevelMenu and a
  // close would lead nowhere else.
  if (Need(uiManager, "uiManager")) previousUiState = uiManager->guiActiveState;
  if (Need(gameplayManager, "gameplayManager")) previousGameState = gameplayManager->gameState;
  if (Need(uiManager, "uiManager")) uiManager->UIStateOverride(UIState::LevelMenu, GameState::LevelMenu);
}

void PopUpController::UpdatePopUp(const std::string& setUpperTitle, const std::string& setHeader,
                                  const std::string& setInfoText, int setPriceText,
                                  std::function<void()> setPositiveButton, std::function<void()> setNegativeButton,
                                  const std::string& setPositiveButtonText, const std::string& setNegativeButtonText,
                                  const std::string& desiredPositiveButtonSound) {
  Open();
  SetText(upperTitle, setUpperTitle);
  SetText(header, setHeader);
  SetText(infoText, setInfoText);
  SetText(priceText, std::to_string(setPriceText));
  SetText(positiveButtonText, setPositiveButtonText);
  SetText(negativeButtonText, setNegativeButtonText);

  Ref<PopUpController> self(this);
  if (positiveButton) {
    // The listeners of the last fill go first, or one press would run the old action as well as
    // the new one.
    positiveButton->onClick.RemoveAllListeners();
    positiveButton->onClick.AddListener(
        [self, action = std::move(setPositiveButton), sound = desiredPositiveButtonSound] {
          if (self) self->PositivePressed(action, sound);
        });
  }
  if (negativeButton) {
    negativeButton->onClick.RemoveAllListeners();
    negativeButton->onClick.AddListener([self, action = std::move(setNegativeButton)] {
      if (action) action();
      if (self) self->ClosePopUp();
    });
  }

  if (myCoinIcon) myCoinIcon->UpdatePos();
  // A dialog already open is only refilled; without this return each refill would replay the
  // scale-up from 0.75.
  if (isOpen) return;
  isOpen = true;
  Ref<CoinPositioner> icon = myCoinIcon;
  GetWorld()
      .GetService<engine::TweenService>()
      .Scale(transform(), 1.0f, OPEN_DURATION)
      .From(Vector3::One() * OPEN_FROM_SCALE)
      .OnUpdate([icon] {
        if (icon) icon->UpdatePos();
      });
}

void PopUpController::PositivePressed(const std::function<void()>& action, const std::string& sound) {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  if (infoText) {
    tweens.KillTarget(infoText->transform(), true);
    tweens.Scale(infoText->transform(), PRESS_SCALE, PRESS_SCALE_DURATION)
        .From(Vector3::One())
        .SetLoops(PRESS_LOOPS, engine::LoopType::Yoyo);
  }
  if (engine::Image* background = Background()) {
    tweens.KillTarget(*background, true);
    tweens.Tint(*background, engine::Color{0, 1, 0, 1}, PRESS_TINT_DURATION)
        .From(defaultBgColor)
        .SetLoops(PRESS_LOOPS, engine::LoopType::Yoyo);
  }
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx(sound, 1.0f);
  // The action may close the dialog: nothing of it is touched after.
  if (action) action();
}

void PopUpController::ClosePopUp() {
  if (Need(audioManager, "audioManager")) audioManager->PlaySfx(OPEN_SOUND, OPEN_SOUND_PITCH);
  // Relies on Open having run: before that the remembered states are only the defaults, Preload
  // and MainMenu.
  if (Need(uiManager, "uiManager")) uiManager->UIStateOverride(previousUiState, previousGameState);
  GetWorld().Destroy(&gameObject());
}

}  // namespace game
