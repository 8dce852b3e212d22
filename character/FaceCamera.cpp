#include "character/FaceCamera.h"

#include "platform/camera/Camera.h"

namespace game {

void FaceCamera::Update() {
  if (!camera_) camera_ = GetWorld().FindWithTag(engine::Camera::MAIN_CAMERA_TAG);
  if (!camera_) return;
  // A look at the camera followed by half a turn, written once: a tag's every turn marks its
  // label and flag moved. The steps and their rounding are those of a look and a turn apart.
  engine::Transform& t = transform();
  const Vector3 toCamera = camera_->transform().position() - t.position();
  Quaternion look = t.localRotation();
  if (toCamera.SqrMagnitude() >= 1e-12f) {
    const Quaternion world = Quaternion::LookRotation(toCamera, Vector3::Up());
    look = (t.parent() ? Quaternion::Inverse(t.parent()->rotation()) * world : world).Normalized();
  }
  t.SetLocalRotation(look * turnAround_);
}

}  // namespace game
