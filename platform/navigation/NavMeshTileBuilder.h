#pragma once

#include <cstdint>
#include <vector>

#include "platform/navigation/NavigationBuildSettings.h"
#include "platform/navigation/NavigationGeometry.h"

namespace engine {

struct TileCoord {
  int x = 0, z = 0;
  bool operator==(const TileCoord&) const = default;
};

// The triangles that reach one tile (with its border), with their areas: equal inputs build
// equal tiles, which is how a rebuild knows which tiles it can keep.
struct TileInput {
  std::vector<float> vertices;   // nine floats per triangle
  std::vector<uint8_t> areas;    // walkable or null area, per triangle
  bool hasWalkable = false;
  bool operator==(const TileInput&) const = default;
};

// The layout shared by every tile of one build.
struct TileGrid {
  NavigationBuildSettings settings;
  float tileWorldSize = 0.0f;

  int BorderVoxels() const;
  // The tile's box in x and z, grown by the border the voxelizer needs to erode across edges.
  void GatherBounds(TileCoord tile, float& minX, float& minZ, float& maxX, float& maxZ) const;
};

// Navigation data of one tile in Detour's format, owned until it is handed to a navmesh.
class TileData {
 public:
  TileData() = default;
  TileData(unsigned char* data, int size) : data_(data), size_(size) {}
  ~TileData();
  TileData(TileData&& other) noexcept;
  TileData& operator=(TileData&& other) noexcept;
  TileData(const TileData&) = delete;
  TileData& operator=(const TileData&) = delete;

  unsigned char* data() const { return data_; }
  int size() const { return size_; }
  bool empty() const { return data_ == nullptr; }

 private:
  unsigned char* data_ = nullptr;
  int size_ = 0;
};

TileInput GatherTileInput(const NavigationGeometry& geometry, const TileGrid& grid, TileCoord tile);
// Runs the voxel pipeline on one tile; empty data when nothing walkable remains. Safe to call
// from several threads at once.
TileData BuildTile(const TileInput& input, const TileGrid& grid, TileCoord tile);

}  // namespace engine
