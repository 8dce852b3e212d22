/*
 * Builds one tile's Detour data from world triangles. GatherTileInput copies the triangles near
 * the tile, and BuildTile carries them through Recast's stages, each reading what the one before
 * left: heightfield, compact field, regions, contours, polygons, detail. A stage that fails, or
 * leaves nothing to walk on, ends the build with empty TileData. TileGrid supplies the border
 * width to both steps, so the triangles gathered and the voxel field cover the same area.
 */
#include "platform/navigation/NavMeshTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/navigation/NavigationPolyFlags.h"

namespace engine {

namespace {

// Recast objects must go back through Recast's own free functions. With these deleters, every
// early return in BuildTile releases the stages made so far.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

rcConfig MakeConfig(const TileGrid& grid, TileCoord tile, float minY, float maxY) {
  const NavigationBuildSettings& s = grid.settings;
  const NavigationVoxelSettings v = VoxelSettingsOf(s);
  rcConfig cfg{};
  cfg.cs = v.cellSize;
  cfg.ch = v.cellHeight;
  cfg.walkableSlopeAngle = v.walkableSlope;
  cfg.walkableHeight = v.walkableHeight;
  cfg.walkableClimb = v.walkableClimb;
  cfg.walkableRadius = v.walkableRadius;
  cfg.maxEdgeLen = v.maxEdgeLength;
  cfg.maxSimplificationError = v.maxSimplificationError;
  cfg.minRegionArea = v.minRegionArea;
  cfg.mergeRegionArea = v.mergeRegionArea;
  // dtCreateNavMeshData refuses a mesh with more vertices per polygon than this.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = grid.BorderVoxels();
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = v.detailSampleDistance;
  cfg.detailSampleMaxError = v.detailSampleMaxError;
  cfg.bmin[0] = tile.x * grid.tileWorldSize - cfg.borderSize * cfg.cs;
  // Just below a whole unit, so that floors at round heights do not round up a voxel.
  cfg.bmin[1] = minY - 1.0f + cfg.ch * 0.01f;
  cfg.bmin[2] = tile.z * grid.tileWorldSize - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = (tile.x + 1) * grid.tileWorldSize + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = maxY + s.agentHeight + 1.0f;
  cfg.bmax[2] = (tile.z + 1) * grid.tileWorldSize + cfg.borderSize * cfg.cs;
  return cfg;
}

// Compares bounding boxes in x and z only, edges included. A slanted triangle may pass without
// touching the tile; rasterizing clips it away, so it costs time but adds no voxels.
bool TriangleReaches(const float* v, float minX, float minZ, float maxX, float maxZ) {
  float lx = std::min({v[0], v[3], v[6]}), hx = std::max({v[0], v[3], v[6]});
  float lz = std::min({v[2], v[5], v[8]}), hz = std::max({v[2], v[5], v[8]});
  return lx <= maxX && hx >= minX && lz <= maxZ && hz >= minZ;
}

}  // namespace

// The first term equals the erosion radius in voxels, so erosion starting at the field's outer
// edge stops three voxels short of the tile itself. With the defaults: ceil(0.5 / 0.2) + 3 = 6.
int TileGrid::BorderVoxels() const {
  return static_cast<int>(std::ceil(settings.agentRadius / settings.voxelSize)) + 3;
}

// Has to match the x and z box in MakeConfig; a smaller one would leave the border voxels without
// geometry. Neighbours overlap: with 12.8 unit tiles and a 1.2 border, tile 0 gathers from -1.2 to
// 14, so a triangle near an edge enters both inputs.
void TileGrid::GatherBounds(TileCoord tile, float& minX, float& minZ, float& maxX, float& maxZ) const {
  const float border = BorderVoxels() * settings.voxelSize;
  minX = tile.x * tileWorldSize - border;
  minZ = tile.z * tileWorldSize - border;
  maxX = (tile.x + 1) * tileWorldSize + border;
  maxZ = (tile.z + 1) * tileWorldSize + border;
}

// The block comes from Detour's allocator, so dtFree has to release it.
TileData::~TileData() {
  if (data_) dtFree(data_);
}

TileData::TileData(TileData&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

// Without the self check, the block would be freed and its dangling pointer stored again.
TileData& TileData::operator=(TileData&& other) noexcept {
  if (this != &other) {
    if (data_) dtFree(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

// Triangles keep the geometry's order, and TileInput compares element by element, so the same
// triangles in another order count as a changed tile.
TileInput GatherTileInput(const NavigationGeometry& geometry, const TileGrid& grid, TileCoord tile) {
  float minX, minZ, maxX, maxZ;
  grid.GatherBounds(tile, minX, minZ, maxX, maxZ);
  TileInput input;
  const std::vector<float>& v = geometry.vertices();
  const std::vector<uint8_t>& walkable = geometry.walkable();
  for (int t = 0; t < geometry.triangleCount(); ++t) {
    const float* tri = &v[static_cast<size_t>(t) * 9];
    if (!TriangleReaches(tri, minX, minZ, maxX, maxZ)) continue;
    input.vertices.insert(input.vertices.end(), tri, tri + 9);
    // Triangles that cannot be walked on are kept too, because they have to block the floor in the
    // voxel field.
    input.areas.push_back(walkable[t] ? RC_WALKABLE_AREA : RC_NULL_AREA);
    input.hasWalkable = input.hasWalkable || walkable[t];
  }
  return input;
}

TileData BuildTile(const TileInput& input, const TileGrid& grid, TileCoord tile) {
  // Also guards the read of vertices[1] below, which needs at least one triangle.
  if (!input.hasWalkable) return {};
  rcContext ctx(false);
  // The height range comes from the tile's own input, so equal inputs build equal tiles.
  float minY = input.vertices[1], maxY = input.vertices[1];
  for (size_t i = 1; i < input.vertices.size(); i += 3) {
    minY = std::min(minY, input.vertices[i]);
    maxY = std::max(maxY, input.vertices[i]);
  }
  // Whole units keep neighbouring tiles on the same height steps: heights 0.3 to 2.7 give 0 and 3,
  // and a unit is exactly ten voxels of 0.1.
  rcConfig cfg = MakeConfig(grid, tile, std::floor(minY), std::ceil(maxY));

  // Voxelize: floors as walkable spans, obstacles as solid spans that cover what is under them.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  const int triangles = static_cast<int>(input.areas.size());
  // The climb is the merge limit here: where spans overlap and their tops differ by no more than
  // this, walkable wins over null.
  if (!rcRasterizeTriangles(&ctx, input.vertices.data(), input.areas.data(), triangles, *solid, cfg.walkableClimb))
    return {};

  // Filter: steps an agent can climb stay, ledges and low ceilings go.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  // Must follow the low hanging filter, which would otherwise make spans walkable again that this
  // one removed at ledges.
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Compact and erode by the agent radius, so the data keeps the agent's body off walls.
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  // The compact field has its own copy of the spans, so this memory can go early.
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};

  // Partition into regions (watershed: few, well shaped polygons for the crowd to steer on).
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  // Watershed reads the distance field built just above. Border voxels get regions of their own
  // that contours skip, so polygons end at the tile's edge. Islands under 9 cells, 0.36 square
  // units at 0.2 voxels, are dropped unless they touch that edge.
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

  // Trace and simplify the region contours, then make convex polygons and their detail.
  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
  // Not an error: erosion can use up a narrow floor entirely.
  if (contours->nconts == 0) return {};
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return {};
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return {};
  if (mesh->npolys == 0) return {};

  // Recast leaves polygon flags at zero, which every query filter rejects.
  for (int i = 0; i < mesh->npolys; ++i) {
    if (mesh->areas[i] == RC_WALKABLE_AREA) {
      mesh->areas[i] = NAV_AREA_GROUND;
      mesh->flags[i] = NAV_FLAG_WALK;
    }
  }

  // Pack for Detour: heights and radius in world units here, not in voxels.
  dtNavMeshCreateParams params{};
  // These pointers are borrowed, so mesh and detail must live until dtCreateNavMeshData has copied
  // them into its block.
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = grid.settings.agentHeight;
  params.walkableRadius = grid.settings.agentRadius;
  params.walkableClimb = grid.settings.agentClimb;
  params.tileX = tile.x;
  // Detour numbers its tile grid in x and y; the second axis is the engine's z.
  params.tileY = tile.z;
  params.tileLayer = 0;
  // Taken from the mesh, not cfg: the contour step moved the bounds inward by the border, and
  // vertices count from there.
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Fails as well when the mesh has too many vertices for 16-bit indices. On success the block
  // passes to TileData.
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  return TileData(data, size);
}

}  // namespace engine
