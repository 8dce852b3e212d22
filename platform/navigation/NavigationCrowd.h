#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector.h"

namespace engine {

class NavMeshData;

// How one crowd member moves; positions and velocities are in the surface's frame.
struct CrowdMemberSettings {
  float radius = 0.5f;
  float height = 2.0f;
  float speed = 3.5f;
  float acceleration = 8.0f;
  bool steers = true;  // false while standing: no avoidance of its own, but others avoid it
};

enum class CrowdTargetState { None, Pending, Valid, Failed };

// The agents walking on one navmesh, avoiding each other. Indices are the crowd's own slots.
class NavigationCrowd {
 public:
  NavigationCrowd();
  ~NavigationCrowd();
  NavigationCrowd(const NavigationCrowd&) = delete;
  NavigationCrowd& operator=(const NavigationCrowd&) = delete;

  // Forgets every member.
  bool Init(const NavMeshData& data, int capacity);
  bool ready() const;
  int capacity() const;

  // -1 when the crowd is full or the point is off the data.
  int Add(Vector3 position, const CrowdMemberSettings& settings);
  void Remove(int index);
  void Configure(int index, const CrowdMemberSettings& settings);
  void ScaleVelocity(int index, float factor);
  void ZeroVelocity(int index);
  // Slides the member to `position` along the data, keeping its path; false if it could not
  // get there (a wall in between, or too far), in which case it is left where it was.
  bool Nudge(int index, Vector3 position, const NavMeshData& data);

  bool RequestTarget(int index, uint32_t polygon, Vector3 position);
  void ResetTarget(int index);

  void Update(float deltaTime);

  Vector3 Position(int index) const;
  Vector3 Velocity(int index) const;
  // On a valid polygon of the data.
  bool IsOnData(int index, const NavMeshData& data) const;
  // Every polygon of its path still exists (a rebuild swaps tiles and with them polygons).
  bool PathIntact(int index, const NavMeshData& data) const;
  CrowdTargetState TargetState(int index) const;
  // The path stops short of the requested target (it cannot be reached).
  bool PathPartial(int index) const;
  // Along the path's corners to the end of the path (the reachable target).
  float RemainingDistance(int index) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
