#include "bonus/Slicer.h"

#include "bonus/Sliceable.h"
#include "platform/physics/Collider.h"
#include "platform/slicing/SliceIds.h"

namespace game {

void Slicer::Start() {
  // Both at the blade: a blade that has not moved yet has no direction, rather than one
  // measured from the world's origin.
  prevPos = pos = transform().position();
}

void Slicer::Update() {
  prevPos = pos;
  pos = transform().position();
}

int Slicer::GetNextSliceId() {
  curSliceId = engine::NextSliceId();
  return curSliceId;
}

Vector3 Slicer::GetOrigin() const { return transform().TransformPoint(origin); }

Vector3 Slicer::GetDirection() const { return transform().rotation() * direction.Normalized(); }

Vector3 Slicer::GetMoveDirection() const { return (pos - prevPos).Normalized(); }

void Slicer::OnTriggerEnter(engine::Collider& other) {
  if (auto* sliceable = other.gameObject().GetComponent<Sliceable>()) sliceable->GetSlicedBy(*this);
}

}  // namespace game
