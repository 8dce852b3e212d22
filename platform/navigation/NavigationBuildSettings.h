#pragma once

#include <cmath>

namespace engine {

// How a surface turns its geometry into navigation data. Lengths in world units, the slope in
// degrees; the voxel sizes trade build time against how closely the data hugs obstacles.
struct NavigationBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  float voxelSize = 0.2f;
  float voxelHeight = 0.1f;
  int tileSize = 64;  // in voxels

  bool operator==(const NavigationBuildSettings&) const = default;
};

// The settings as a Recast build takes them, in voxels, with the constants of the build that
// are not settings. The engine's tile builder reads them from here, and so does anything that
// builds the same data straight with Recast to compare against (the floor benchmark): the two
// cannot drift apart.
struct NavigationVoxelSettings {
  float cellSize = 0;
  float cellHeight = 0;
  float walkableSlope = 0;  // degrees
  int walkableHeight = 0;
  int walkableClimb = 0;
  int walkableRadius = 0;
  int maxEdgeLength = 0;
  float maxSimplificationError = 1.3f;
  // Small enough to keep narrow aisles between shelves, large enough to drop voxel noise.
  int minRegionArea = 9;
  int mergeRegionArea = 400;
  float detailSampleDistance = 0;
  float detailSampleMaxError = 0;
};

inline NavigationVoxelSettings VoxelSettingsOf(const NavigationBuildSettings& s) {
  NavigationVoxelSettings v;
  v.cellSize = s.voxelSize;
  v.cellHeight = s.voxelHeight;
  v.walkableSlope = s.agentSlope;
  v.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.voxelHeight));
  v.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.voxelHeight));
  v.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.voxelSize));
  v.maxEdgeLength = static_cast<int>(12.0f / s.voxelSize);
  v.detailSampleDistance = s.voxelSize * 6.0f;
  v.detailSampleMaxError = s.voxelHeight;
  return v;
}

}  // namespace engine
