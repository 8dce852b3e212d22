#pragma once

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

}  // namespace engine
