/*
 * Runs one tile through its cycle as a chain of tweens. SetHexagon stores the settings and paints
 * the materials, HexagonTouched starts the fade, and the end of the fade calls Fall. A
 * regenerating tile then follows two timelines side by side: one restores the colours and clears
 * isTouched, the other calls ComeBack for height and scale. Any other tile stays touched, so it
 * falls just once.
 */
#include "bonus/HexagonController.h"

#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenService.h"

namespace game {

namespace {

const Color FALLEN_GREY{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

void HexagonController::SetHexagon(Color setBaseColor, Color setOutlineColor, Color setTouchedColor,
                                   float setHexagonDecayTime, bool setIsRegenerating, float setRegenTime,
                                   Vector3 setBaseScale) {
  baseColor = setBaseColor;
  outlineColor = setOutlineColor;
  touchedColor = setTouchedColor;
  hexagonDecayTime = setHexagonDecayTime;
  isRegenerating = setIsRegenerating;
  regenTime = setRegenTime;
  transform().SetLocalScale(setBaseScale);
  // Kept because Fall shrinks the tile to zero, and ComeBack needs a size to return to.
  baseScale = transform().localScale();
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) {
    baseRenderer = renderer->material();
    outlineRenderer = renderer->outlineMaterial();
  }
  if (baseRenderer) baseRenderer->SetColor(baseColor);
  if (outlineRenderer) outlineRenderer->SetColor(outlineColor);
}

void HexagonController::HexagonTouched() {
  // A tile without its materials (no renderer) has nothing to show and never falls.
  if (isTouched || !baseRenderer) return;
  isTouched = true;
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  if (outlineRenderer) tweens.MaterialColor(outlineRenderer, baseColor, hexagonDecayTime).SetTarget(*this);
  // The callbacks hold a Ref and test it, since the tile may be destroyed before a tween ends.
  Ref<HexagonController> self = this;
  tweens.MaterialColor(baseRenderer, touchedColor, hexagonDecayTime).SetTarget(*this).OnComplete([self] {
    if (self) self->Fall();
  });
}

void HexagonController::Fall() {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  Transform& t = transform();
  // Read before the sinking starts and passed on to ComeBack, so the tile returns to this exact
  // height: from 1.0 it sinks to -1.5 and rises to 1.0 again.
  const float restY = t.position().y;
  tweens.MoveY(t, restY - FALL_DEPTH, FALL_DURATION);
  tweens.Scale(t, 0.0f, FALL_DURATION);
  auto grey = tweens.MaterialColor(baseRenderer, FALLEN_GREY, FALL_DURATION).SetTarget(*this);
  if (!isRegenerating) return;

  // The colours come back after the grey, so the base ends at its own colour; the tile can be
  // touched again from then on, and rises back into place regenTime after it began to fall.
  Ref<HexagonController> self = this;
  grey.OnComplete([self] {
    if (!self) return;
    auto& tw = self->GetWorld().GetService<engine::TweenService>();
    if (self->outlineRenderer)
      tw.MaterialColor(self->outlineRenderer, self->outlineColor, REGEN_DURATION).SetTarget(*self);
    tw.MaterialColor(self->baseRenderer, self->baseColor, REGEN_DURATION).SetTarget(*self).OnComplete([self] {
      if (self) self->isTouched = false;
    });
  });
  // The interval runs from the start of the fall. With a regenTime of 3 the tile rises from second
  // 3 to second 4, while its colours are back after the 1 second of greying and 1 second of
  // recolouring.
  tweens.Sequence().AppendInterval(regenTime).AppendCallback([self, restY] {
    if (self) self->ComeBack(restY);
  }).SetTarget(*this);
}

void HexagonController::ComeBack(float restY) {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  tweens.MoveY(transform(), restY, REGEN_DURATION);
  tweens.Scale(transform(), baseScale, REGEN_DURATION);
}

}  // namespace game
