#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace engine {

// The input of a navigation build: a soup of triangles in the surface's own frame, each either
// a walkable candidate (a floor face, kept if it is flat enough) or solid (an obstacle, never
// walkable, so the tops of shelves and walls do not become islands).
class NavigationGeometry {
 public:
  // Floor faces: each triangle's facing is taken away from `inside` (a point inside the
  // shape), and it is walkable when that facing is within `maxSlopeDegrees` of straight up.
  void AddFloor(const std::vector<Vector3>& triangles, Vector3 inside, float maxSlopeDegrees);
  void AddObstacle(const std::vector<Vector3>& triangles);
  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool walkable);

  int triangleCount() const { return static_cast<int>(walkable_.size()); }
  // Nine floats per triangle.
  const std::vector<float>& vertices() const { return vertices_; }
  // One flag per triangle.
  const std::vector<uint8_t>& walkable() const { return walkable_; }
  bool hasWalkable() const { return walkableCount_ > 0; }
  // Box of the walkable triangles.
  Vector3 walkableMin() const { return walkableMin_; }
  Vector3 walkableMax() const { return walkableMax_; }

 private:
  std::vector<float> vertices_;
  std::vector<uint8_t> walkable_;
  int walkableCount_ = 0;
  Vector3 walkableMin_{}, walkableMax_{};
};

}  // namespace engine
