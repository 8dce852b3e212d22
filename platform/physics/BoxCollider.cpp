/*
 * Derives the box in world space from the object's transform and offers it as triangles or as
 * corner points.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/physics/detail/Tessellation.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  GeometryChanged();
}

WorldBox BoxCollider::worldBox() const {
  // Halved to get extents from the centre; the absolute values keep them positive under a
  // mirroring scale.
  Vector3 s = Vector3::Scale(size_, transform().lossyScale()) * 0.5f;
  return {worldCenter(), transform().rotation(), {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}};
}

void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& out) const { AppendBoxTriangles(worldBox(), out); }

void BoxCollider::AppendWorldExtremes(std::vector<Vector3>& out) const {
  WorldBox box = worldBox();
  // The three bits of i choose the signs: 5 is +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    Vector3 local{(i & 1) ? box.halfExtents.x : -box.halfExtents.x, (i & 2) ? box.halfExtents.y : -box.halfExtents.y,
                  (i & 4) ? box.halfExtents.z : -box.halfExtents.z};
    out.push_back(box.center + box.rotation * local);
  }
}

}  // namespace engine
