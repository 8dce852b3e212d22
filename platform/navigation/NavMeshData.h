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
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
