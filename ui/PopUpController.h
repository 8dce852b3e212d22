#pragma once

#include <functional>
#include <string>

#include "core/DuoBehaviour.h"
#include "platform/math/Color.h"
#include "ui/PopUpView.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace game {

class CoinPositioner;

// The purchase dialog: an item, a question, what it gives, a price beside a coin, and two
// buttons. While it is open the UI and the game are in their LevelMenu states; closing it puts
// back the states it found. The caller's actions decide whether a "yes" updates or closes it.
class PopUpController : public DuoBehaviour, public PopUpView {
 public:
  static constexpr const char* OPEN_SOUND = "Button";
  static constexpr float OPEN_SOUND_PITCH = 0.8f;
  static constexpr float OPEN_FROM_SCALE = 0.75f;
  static constexpr float OPEN_DURATION = 0.25f;

  Ref<engine::TextLabel> upperTitle;
  Ref<engine::TextLabel> header;
  Ref<engine::TextLabel> infoText;
  Ref<engine::TextLabel> priceText;
  Ref<engine::TextLabel> positiveButtonText;
  Ref<engine::TextLabel> negativeButtonText;
  Ref<CoinPositioner> myCoinIcon;
  Ref<engine::Button> positiveButton;
  Ref<engine::Button> negativeButton;
  UIState previousUiState = UIState::Preload;
  GameState previousGameState = GameState::MainMenu;
  engine::Color defaultBgColor = engine::Color::White();
  bool isOpen = false;

  void UpdatePopUp(const std::string& setUpperTitle, const std::string& setHeader, const std::string& setInfoText,
                   int setPriceText, std::function<void()> setPositiveButton, std::function<void()> setNegativeButton,
                   const std::string& setPositiveButtonText, const std::string& setNegativeButtonText,
                   const std::string& desiredPositiveButtonSound) override;
  engine::Button* NegativeButton() const override { return negativeButton.Get(); }
  void ClosePopUp();

 protected:
  void Start() override;

 private:
  // The states to come back to are taken when the dialog is first filled, so a close in the
  // frame that created it restores them too.
  void Open();
  void PositivePressed(const std::function<void()>& action, const std::string& sound);
  engine::Image* Background() const;
  bool opened_ = false;
};

}  // namespace game
