#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "ui/TransitionView.h"

namespace engine {
class Image;
class TextLabel;
}  // namespace engine

namespace game {

// The full-screen overlay between two places: it zooms in, runs what is to happen behind it,
// holds for a while, zooms out and removes itself.
class UITransition : public Component, public TransitionView {
 public:
  static constexpr const char* DEFAULT_HEADER = "LEVEL COMPLETED";
  static constexpr const char* DEFAULT_MIDDLE = "Traveling to Next Island...";
  static constexpr Vector3 INTRO_SCALE{2.0f, 1.2f, 2.0f};
  static constexpr float DESTROY_MARGIN = 0.1f;

  std::vector<Ref<engine::Image>> uiImages;
  std::vector<Ref<engine::TextLabel>> uiTexts;
  bool isCalledOnce = false;
  Ref<engine::TextLabel> headerText;
  Ref<engine::TextLabel> middleText;

  void TransitionStart(Transform& canvas, float duration, std::function<void()> callAfter,
                       std::optional<std::string> setHeaderText, std::optional<std::string> setMiddleText) override;
  void TransitionDone(float transDur, float transDelay);

 protected:
  void Awake() override;

 private:
  // The intro ends once per image; what it hides happens once.
  void IntroEnded(float transDur, float transDelay);
  std::function<void()> callAfter_;
};

}  // namespace game
