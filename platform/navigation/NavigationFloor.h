#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace engine {

// Marks its object as floor for the navigation surface above it. The floor's shape is the box
// collider on the same object when there is one, otherwise the box of `center` and `size` in
// the object's local space. Its upward faces are walked on; it is never an obstacle.
class NavigationFloor : public Component {
 public:
  NavigationFloor() = default;
  ~NavigationFloor() override = default;

  Vector3 center{};
  Vector3 size{1.0f, 0.0f, 1.0f};

  // The floor's faces in world space, three points each, and a point inside the shape (just
  // under a flat floor), which tells the faces' outer sides.
  void AppendWorldShape(std::vector<Vector3>& triangles, Vector3& inside) const;
};

}  // namespace engine
