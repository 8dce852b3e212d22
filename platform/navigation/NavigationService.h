#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMeshData.h"

namespace engine {

class World;
class NavigationAgent;
class NavigationSurface;
class NavigationCrowd;
class NavigationGeometry;
struct CrowdMemberSettings;

// Counters of the work the service did, for tests and benchmarks.
struct NavigationStats {
  uint64_t pathRequests = 0;  // destinations handed to the crowd
  uint64_t placements = 0;    // agents put on the data (joining, warps, teleports, lost ones)
};

// The navigation data of a world and the crowd of agents walking on it. Obtained with
// world.GetService<NavigationService>(); the crowd moves after the per-frame calls.
class NavigationService {
 public:
  explicit NavigationService(World& world);
  ~NavigationService();
  NavigationService(const NavigationService&) = delete;
  NavigationService& operator=(const NavigationService&) = delete;

  bool HasData() const;
  // The nearest point of the data within `maxDistance` of `point` (world space).
  bool SamplePosition(Vector3 point, float maxDistance, Vector3& hit) const;
  const NavigationStats& stats() const { return stats_; }

 private:
  friend class NavigationAgent;
  friend class NavigationSurface;

  // Surfaces.
  NavMeshBuildReport Build(NavigationSurface& surface, const NavigationGeometry& geometry, bool reuseTiles);
  // The changed tiles voxelized off the frame (see NavMeshData::BeginBuild); false when the
  // surface has no data to keep yet.
  bool BeginBuild(NavigationSurface& surface, const NavigationGeometry& geometry);
  bool IsBuilding(const NavigationSurface& surface) const;
  NavMeshBuildReport FinishBuild(NavigationSurface& surface);
  void RemoveData(const NavigationSurface& surface);
  bool HoldsDataOf(const NavigationSurface& surface) const;

  // Agents.
  void Attach(NavigationAgent& agent);
  void Detach(NavigationAgent& agent);
  bool Place(NavigationAgent& agent, Vector3 worldFeet);
  bool Resume(NavigationAgent& agent);
  // A destination that is, in the data's frame, the one the crowd is already heading for is
  // not planned again unless `evenIfSame` (its path was broken by a rebuild).
  bool RequestDestination(NavigationAgent& agent, bool evenIfSame = false);
  bool HeadsFor(const NavigationAgent& agent) const;
  void ApplyMotion(NavigationAgent& agent);
  bool IsOnData(const NavigationAgent& agent) const;
  Vector3 Velocity(const NavigationAgent& agent) const;
  float RemainingDistance(const NavigationAgent& agent) const;
  int TargetStatus(const NavigationAgent& agent) const;  // a NavigationPathStatus
  void ScaleVelocity(NavigationAgent& agent, float factor);

  // The frame.
  void Step(float deltaTime);
  void FollowExternalMove(NavigationAgent& agent);
  void WriteBack(NavigationAgent& agent, float deltaTime);
  void UpdateArrival(NavigationAgent& agent, float deltaTime);
  void ResetProgress(NavigationAgent& agent);
  void AfterRebuild(bool recreated);
  void ReattachAll(int capacity);
  void Unplace(NavigationAgent& agent);
  void ReleaseParked();
  void ForgetParked();
  CrowdMemberSettings MemberSettings(const NavigationAgent& agent) const;

  // Between world space and the frame of the surface holding the data.
  Vector3 ToData(Vector3 world) const;
  Vector3 ToWorld(Vector3 data) const;
  Vector3 ToWorldDirection(Vector3 data) const;
  void ReadSurfacePose();

  World& world_;
  NavMeshData data_;
  std::unique_ptr<NavigationCrowd> crowd_;
  Ref<NavigationSurface> surface_;
  // The surface's pose as last read: every placement reads it afresh, since the surface may
  // have moved since the last step (a store carried away with its people).
  Vector3 surfacePosition_{};
  Quaternion surfaceRotation_{};
  uint64_t surfaceMoves_ = 0;  // changes of that pose seen so far
  // The pose the last step saw, which tells the next step whether the surface moved.
  Vector3 steppedPosition_{};
  Quaternion steppedRotation_{};
  std::vector<Ref<NavigationAgent>> agents_;  // attached ones, in order of joining
  // Crowd slots of agents switched off since the last step, freed by the next one unless their
  // agents come back first. The slot is kept here as well: the agent may be destroyed.
  struct Parked {
    Ref<NavigationAgent> agent;
    int index;
  };
  std::vector<Parked> parked_;
  bool sweepAgents_ = false;
  NavigationStats stats_;
};

}  // namespace engine
