#include "character/FaceCamera.h"

#include "platform/camera/Camera.h"

namespace game {

void FaceCamera::Update() {
  if (!camera_) camera_ = GetWorld().FindWithTag(engine::Camera::MAIN_CAMERA_TAG);
  if (!camera_) return;
  transform().LookAt(camera_->transform().position());
  transform().Rotate({0, 180, 0});
}

}  // namespace game
