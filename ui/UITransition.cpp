/*
 * Plays the overlay in two stages. TransitionStart brings the images and texts in, and the first
 * image to finish runs the caller's callback and then schedules the outro and the object's
 * destruction. Awake gathers the images and texts to animate, so it has to run before
 * TransitionStart.
 */
#include "ui/UITransition.h"

#include "platform/text/TextLabel.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"

namespace game {

void UITransition::Awake() {
  for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) uiImages.emplace_back(image);
  for (engine::TextLabel* text : gameObject().GetComponentsInChildren<engine::TextLabel>(true))
    uiTexts.emplace_back(text);
}

void UITransition::TransitionStart(Transform& canvas, float duration, std::function<void()> callAfter,
                                   std::optional<std::string> setHeaderText,
                                   std::optional<std::string> setMiddleText) {
  transform().SetParent(&canvas, false);
  // Each zoom takes a tenth of the duration and the hold takes half: 2 seconds gives 0.2 in, 1.0
  // held and 0.2 out.
  const float transDur = duration / 10.0f;
  const float transDelay = transDur * 5.0f;
  if (headerText) headerText->SetText(setHeaderText.value_or(DEFAULT_HEADER));
  if (middleText) middleText->SetText(setMiddleText.value_or(DEFAULT_MIDDLE));
  callAfter_ = std::move(callAfter);

  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Ref<UITransition> self(this);
  bool anyImage = false;
  for (const Ref<engine::Image>& image : uiImages) {
    if (!image) continue;
    anyImage = true;
    Transform& t = image->transform();
    // The image's own scale is read as the goal before From puts the larger one in its place, so
    // each image settles at the size it was given.
    tweens.Scale(t, t.localScale(), transDur).From(INTRO_SCALE).OnComplete([self, transDur, transDelay] {
      if (self) self->IntroEnded(transDur, transDelay);
    });
  }
  for (const Ref<engine::TextLabel>& text : uiTexts)
    if (text) tweens.Fade(*text, text->alpha(), transDur).From(0.0f);
  // With nothing to zoom, the intro ends at once.
  if (!anyImage) IntroEnded(transDur, transDelay);
}

void UITransition::IntroEnded(float transDur, float transDelay) {
  if (isCalledOnce) return;
  if (callAfter_) {
    // Moved out and cleared before it runs, because isCalledOnce is still false at this point: a
    // callback that led back here would otherwise run again.
    std::function<void()> call = std::move(callAfter_);
    callAfter_ = nullptr;
    call();
  }
  TransitionDone(transDur, transDelay);
}

void UITransition::TransitionDone(float transDur, float transDelay) {
  if (isCalledOnce) return;
  // From here on the other images' completions stop in IntroEnded, and another direct call
  // schedules no second outro.
  isCalledOnce = true;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  for (const Ref<engine::Image>& image : uiImages)
    if (image) tweens.Scale(image->transform(), 0.0f, transDur).SetDelay(transDelay);
  for (const Ref<engine::TextLabel>& text : uiTexts)
    if (text) tweens.Fade(*text, 0.0f, transDur).SetDelay(transDelay);
  // The margin lets the outro finish before its targets go: with 0.2 and 1.0 the object is
  // destroyed after 1.3 seconds.
  GetWorld().Destroy(&gameObject(), transDur + transDelay + DESTROY_MARGIN);
}

}  // namespace game
