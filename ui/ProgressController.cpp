/*
 * Runs a countdown ring by tweening one material value, the arc, while a second tween scales the
 * ring object. StartProgress clears any running pass, shows the ring and lets the arc run; when
 * the last repeat ends, the caller's callback runs first and the ring is hidden after it.
 * EndProgress cuts a pass short and shrinks the ring away.
 */
#include "ui/ProgressController.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenService.h"

namespace game {

void ProgressController::Start() {
  // A pass started before this first frame keeps its ring.
  if (started_) return;
  Material();
  HideRing();
}

GameObject* ProgressController::Ring() const { return spriteRenderer ? &spriteRenderer->gameObject() : nullptr; }

const engine::MaterialRef& ProgressController::Material() {
  // Taken from the renderer on first use, so a pass can begin before Start has run.
  if (!fillMaterial && spriteRenderer) fillMaterial = spriteRenderer->material();
  return fillMaterial;
}

bool ProgressController::IsShown() const {
  GameObject* ring = Ring();
  return ring && ring->activeSelf();
}

float ProgressController::Arc() const {
  return fillMaterial ? fillMaterial->GetFloat(ARC_PROPERTY) : FULL_ARC;
}

void ProgressController::HideRing() {
  GameObject* ring = Ring();
  if (!ring) return;
  ring->transform().SetLocalScale(Vector3::Zero());
  if (fillMaterial) fillMaterial->SetFloat(ARC_PROPERTY, FULL_ARC);
  ring->SetActive(false);
}

void ProgressController::StopPass() {
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  if (fillMaterial) {
    // The arc tween is keyed by the material and the scale tween by the ring's transform, so each
    // needs its own kill.
    tweens.KillTarget(engine::TweenTarget::Key(fillMaterial.get()));
    fillMaterial->SetFloat(ARC_PROPERTY, FULL_ARC);
  }
  if (GameObject* ring = Ring()) tweens.KillTarget(ring->transform());
}

void ProgressController::StartProgress(float duration, float from, float to, std::function<void()> doWhenAllFinish,
                                       std::function<void()> doWhenEveryRepeatFinish, int repeatTimes) {
  GameObject* ring = Ring();
  // Without a ring or a material the call ends here and neither callback runs.
  if (!ring || !Material()) return;
  started_ = true;
  // A pass still running would hide the ring at its end, in the middle of this one.
  StopPass();
  auto& tweens = GetWorld().GetService<engine::TweenService>();
  ring->SetActive(true);
  tweens.Scale(ring->transform(), SHOWN_SCALE, SCALE_DURATION).SetEase(engine::Ease::OutBounce);

  Ref<ProgressController> self(this);
  auto pass = tweens.MaterialFloat(fillMaterial, ARC_PROPERTY, to, duration)
                  .From(from)
                  .SetEase(engine::Ease::Linear)
                  .SetLoops(repeatTimes == 0 ? 1 : repeatTimes, engine::LoopType::Restart);
  if (doWhenEveryRepeatFinish) pass.OnStepComplete(std::move(doWhenEveryRepeatFinish));
  pass.OnComplete([self, done = std::move(doWhenAllFinish)] {
    if (done) done();
    if (self) self->HideRing();
  });
}

void ProgressController::EndProgress() {
  if (!IsShown()) return;
  StopPass();
  GameObject* ring = Ring();
  Ref<GameObject> ringRef(ring);
  // A new StartProgress kills this shrink through StopPass, so its callback cannot switch the ring
  // off in the middle of the new pass.
  GetWorld().GetService<engine::TweenService>().Scale(ring->transform(), 0.0f, SCALE_DURATION).OnComplete([ringRef] {
    if (ringRef) ringRef->SetActive(false);
  });
}

}  // namespace game
