#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
}

namespace game {

// What the UI manager needs of the purchase pop-up on the "UIPopUp" module. The dialog's
// controller implements it; a module without one is a bare panel the manager only shows.
class PopUpView {
 public:
  virtual ~PopUpView() = default;
  virtual void UpdatePopUp(const std::string& setUpperTitle, const std::string& setHeader,
                           const std::string& setInfoText, int setPriceText, std::function<void()> setPositiveButton,
                           std::function<void()> setNegativeButton, const std::string& setPositiveButtonText,
                           const std::string& setNegativeButtonText, const std::string& desiredPositiveButtonSound) = 0;
  // The button whose press answers "no" and closes the dialog.
  virtual engine::Button* NegativeButton() const = 0;
};

}  // namespace game
