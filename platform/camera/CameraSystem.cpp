/*
 * Once a frame, updates the active virtual cameras, picks one, and applies its view or a blend
 * towards it to the main camera. A change of pick starts a blend from the last output, and later
 * frames advance its clock until the target is reached. The main camera is looked up on demand and
 * cached, while the virtual cameras are held by references that are pruned at the start of each
 * update.
 */
#include "platform/camera/CameraSystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"

namespace engine {

namespace {

// The standard ease-in-out of camera blends: a cubic with flat ends.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

CameraSystem::CameraSystem(World& world) : world_(world) {
  // The hook captures `this`, so the system must stay at the same address for as long as the world
  // can run it.
  world_.AddPhaseHook(FramePhase::LateFrame, [this](float dt) { UpdateCameras(dt); });
}

void CameraSystem::Add(VirtualCamera& camera) { cameras_.emplace_back(&camera); }

Camera* CameraSystem::MainCamera() const {
  auto usable = [](Camera* c) {
    return c && c->isActiveAndEnabled() && c->CompareTag(Camera::MAIN_CAMERA_TAG);
  };
  // The cached camera is tested again on each call, because it may have been disabled or retagged
  // since; only then are the tagged objects searched.
  if (Camera* cached = main_.Get(); usable(cached)) return cached;
  main_.Reset();
  for (GameObject* object : world_.FindObjectsWithTag(Camera::MAIN_CAMERA_TAG)) {
    for (Camera* c : object->GetComponents<Camera>()) {
      if (usable(c)) {
        main_ = c;
        return c;
      }
    }
  }
  return nullptr;
}

Camera& CameraSystem::RequireMainCamera() const {
  Camera* camera = MainCamera();
  if (!camera) throw std::logic_error("no active camera on an object tagged \"MainCamera\"");
  return *camera;
}

Vector3 CameraSystem::WorldToScreenPoint(Vector3 world) const { return RequireMainCamera().WorldToScreenPoint(world); }

Ray CameraSystem::ScreenPointToRay(Vector2 screen) const { return RequireMainCamera().ScreenPointToRay(screen); }

VirtualCamera* CameraSystem::PickBest() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& ref : cameras_) {
    VirtualCamera* c = ref.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // Equal priorities go to the camera activated last: with two at 10 and activation orders 3 and
    // 5, the one with 5 wins.
    if (!best || c->priority() > best->priority() ||
        (c->priority() == best->priority() && c->activationOrder() > best->activationOrder()))
      best = c;
  }
  return best;
}

void CameraSystem::StartBlend(VirtualCamera* outgoing) {
  // Before the first output there is no view to blend from, so the first camera is shown at once.
  if (!hasOutput_ || defaultBlend <= 0.0f) {
    blending_ = false;
    return;
  }
  // An interrupted blend freezes where it got to; a plain switch keeps following the old camera.
  blendFrom_ = blending_ ? nullptr : outgoing;
  blendFromState_ = output_;
  blendElapsed_ = 0.0f;
  // Copied so that changing defaultBlend during a blend affects only the next one.
  blendDuration_ = defaultBlend;
  blending_ = true;
}

void CameraSystem::UpdateCameras(float deltaTime) {
  // Dead references have to go first, since the loop below dereferences each one without a check.
  std::erase_if(cameras_, [](const Ref<VirtualCamera>& c) { return !c; });
  for (const Ref<VirtualCamera>& ref : cameras_)
    if (ref->isActiveAndEnabled()) ref->UpdateState();

  VirtualCamera* best = PickBest();
  VirtualCamera* previous = live_.Get();
  // The frame that switches adds no time, so a new blend begins at t = 0, still showing the
  // outgoing view.
  if (best != previous) {
    if (best) StartBlend(previous);
    live_ = best;
  } else if (blending_) {
    blendElapsed_ += deltaTime;
  }
  // With no virtual camera the main camera stays where it was left.
  if (!best) {
    // hasOutput_ stays set, so a virtual camera that turns up later blends in from the last
    // output.
    blending_ = false;
    return;
  }

  CameraState target = best->State();
  if (blending_) {
    // If the outgoing camera is disabled or destroyed mid-blend, its last stored view goes on
    // serving as the start.
    if (VirtualCamera* from = blendFrom_.Get(); from && from->isActiveAndEnabled()) blendFromState_ = from->State();
    float t = blendDuration_ > 0 ? blendElapsed_ / blendDuration_ : 1.0f;
    // The tolerance ends the blend on time even when the summed frame times fall a rounding error
    // short of the duration.
    if (t >= 1.0f - 1e-5f) {
      blending_ = false;
      output_ = target;
    } else {
      // A quarter of the way through, t = 0.25 eases to 0.0625 * 2.5, about 0.16 of the way to the
      // target.
      output_ = CameraState::Lerp(blendFromState_, target, EaseInOut(t));
    }
  } else {
    output_ = target;
  }
  hasOutput_ = true;
  if (Camera* main = MainCamera()) main->Apply(output_);
}

}  // namespace engine
