#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/Vector.h"
#include "platform/navigation/NavigationBuildSettings.h"
#include "platform/navigation/NavigationGeometry.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// What one build did, for tests and benchmarks.
struct NavMeshBuildReport {
  int tiles = 0;          // tiles holding data after the build
  int tilesBuilt = 0;     // tiles voxelized again (the others kept their data)
  int polygons = 0;
  bool recreated = false; // the navmesh was made anew, so every polygon reference changed
};

// Tiled navigation data in the surface's frame. Rebuilding keeps the navmesh object and swaps
// only the tiles whose input changed, so the crowd running on it keeps going.
class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // With `reuseTiles` false every tile is voxelized again.
  NavMeshBuildReport Build(const NavigationGeometry& geometry, const NavigationBuildSettings& settings,
                           bool reuseTiles);
  // A rebuild in two halves, for changes made during play: BeginBuild reads the tiles' input
  // now and voxelizes the changed ones on a helper thread while the current data goes on
  // serving; FinishBuild swaps them in, waiting for the helper if it is not done yet. The data
  // changes only in FinishBuild, so the result does not depend on the helper's timing.
  // BeginBuild declines (false) when there is no data to keep yet or the settings changed;
  // a rebuild of either kind started while one is pending finishes that one first.
  bool BeginBuild(const NavigationGeometry& geometry, const NavigationBuildSettings& settings);
  // One tile of the pending rebuild on the calling thread, if any is left: called once a frame,
  // so that a quick succession of frames does not outrun the helper.
  void StepBuild();
  bool building() const;
  NavMeshBuildReport FinishBuild();
  void Clear();
  bool empty() const;

  // The nearest point on the data within the box of half size `halfExtents` around `point`.
  bool FindNearest(Vector3 point, Vector3 halfExtents, uint32_t& polygon, Vector3& nearest) const;
  // The nearest point on the data, however far: first near `point`, then across all of it.
  bool FindNearestAnywhere(Vector3 point, uint32_t& polygon, Vector3& nearest) const;
  bool IsValid(uint32_t polygon) const;

  dtNavMesh* navMesh() const;
  dtNavMeshQuery* query() const;
  const dtQueryFilter& filter() const;

 private:
  struct Impl;
  struct Plan;
  // The lattice and the tiles to voxelize; false when the data cannot be built at all.
  bool MakePlan(const NavigationGeometry& geometry, const NavigationBuildSettings& requested, bool reuseTiles,
                bool mayRecreate, Plan& plan, NavMeshBuildReport& report);
  NavMeshBuildReport Swap(Plan& plan, NavMeshBuildReport report);
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<Plan> pending_;
};

}  // namespace engine
