/*
 * Turns loose triangles into a navigation mesh and answers nearest-point and route queries on it.
 * The constructor runs the whole build: triangles become voxels, voxels regions, regions contours
 * and polygons, and these are packed into a tile with a query over it. Each stage reads the one
 * before, and the first to fail stops the build with a message in error(). Nearest and Route use
 * the query unchecked, so error() must be empty before they are called.
 */
#pragma once

// Navigation data of a floor built straight with Recast into one Detour tile, with the voxel
// and agent settings the engine builds the level with (NavigationVoxelSettings). The floor benchmark's crowd walks on it,
// and the full store's joystick finger plans its routes on it.

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/navigation/NavigationBuildSettings.h"

namespace gamebench {

// The triangles a navigation build reads, in world space.
struct FloorGeometry {
  engine::NavigationBuildSettings settings;
  std::vector<float> vertices;  // nine per triangle
  // One entry per triangle, and its size is the triangle count, so `vertices` must hold nine times
  // as many floats.
  std::vector<unsigned char> walkable;
};

class RawNavMesh {
 public:
  // Caps both the polygons a path may cross and the corners returned.
  static constexpr int MAX_ROUTE = 256;

  explicit RawNavMesh(const FloorGeometry& floor) {
    // Must share a bit with the flag Build gives each polygon, or no query would find any.
    filter_.setIncludeFlags(1);
    Build(floor);
  }
  // The query refers to the mesh and goes first. Either can be null after a failed build.
  ~RawNavMesh() {
    if (query_) dtFreeNavMeshQuery(query_);
    if (mesh_) dtFreeNavMesh(mesh_);
  }
  RawNavMesh(const RawNavMesh&) = delete;
  RawNavMesh& operator=(const RawNavMesh&) = delete;

  const std::string& error() const { return error_; }
  int polygons() const { return polygons_; }
  // Still owned here: a crowd set up on it must be freed before this object.
  dtNavMesh* mesh() const { return mesh_; }
  const dtQueryFilter& filter() const { return filter_; }

  // The polygon nearest to `point` and the nearest point on it; 0 when there is none close.
  dtPolyRef Nearest(const float* point, float* nearest) const {
    // Half sizes, so the search reaches 2 to each side and 4 up and down. Over a flat floor at
    // height 0, a point at 3 finds it and a point at 5 does not.
    const float extents[3] = {2, 4, 2};
    dtPolyRef polygon = 0;
    // `point` and `nearest` may be the same array, as Route passes them; when nothing is found
    // `nearest` is left as it was.
    query_->findNearestPoly(point, extents, &filter_, &polygon, nearest);
    return polygon;
  }

  // The corners of the shortest walk from `from` to `to`, the end included; empty when there
  // is no walk.
  std::vector<engine::Vector3> Route(engine::Vector3 from, engine::Vector3 to) const {
    float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
    const dtPolyRef startPolygon = Nearest(start, start);
    const dtPolyRef endPolygon = Nearest(end, end);
    if (!startPolygon || !endPolygon) return {};
    dtPolyRef path[MAX_ROUTE];
    int pathLength = 0;
    // When the goal's polygon cannot be reached, Detour gives the path to the polygon it found
    // nearest to the goal.
    query_->findPath(startPolygon, endPolygon, start, end, &filter_, path, &pathLength, MAX_ROUTE);
    if (pathLength == 0) return {};
    float corners[MAX_ROUTE * 3];
    int cornerCount = 0;
    // Pulls the polygon path tight, so corners appear only where the walk bends: across open floor
    // just the start and the end. The two nulls decline the flags and polygons of the corners.
    query_->findStraightPath(start, end, path, pathLength, corners, nullptr, nullptr, &cornerCount, MAX_ROUTE);
    std::vector<engine::Vector3> route;
    for (int i = 0; i < cornerCount; ++i) route.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    return route;
  }

 private:
  template <class T>
  using Owned = std::unique_ptr<T, void (*)(T*)>;

  // Returns false so that a stage can record its error and leave Build in one statement.
  bool Fail(std::string message) {
    error_ = "navigation build: " + std::move(message);
    return false;
  }

  // The engine's voxel settings, taken from where its own builder takes them.
  static rcConfig MakeConfig(const engine::NavigationBuildSettings& s, const float* bmin, const float* bmax) {
    const engine::NavigationVoxelSettings v = engine::VoxelSettingsOf(s);
    rcConfig cfg{};
    cfg.cs = v.cellSize;
    cfg.ch = v.cellHeight;
    cfg.walkableSlopeAngle = v.walkableSlope;
    // Recast counts height, climb and radius in cells, and they are copied unconverted, so the
    // voxel settings must already be in cells.
    cfg.walkableHeight = v.walkableHeight;
    cfg.walkableClimb = v.walkableClimb;
    cfg.walkableRadius = v.walkableRadius;
    cfg.maxEdgeLen = v.maxEdgeLength;
    cfg.maxSimplificationError = v.maxSimplificationError;
    cfg.minRegionArea = v.minRegionArea;
    cfg.mergeRegionArea = v.mergeRegionArea;
    // The most vertices a Detour polygon can hold.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = v.detailSampleDistance;
    cfg.detailSampleMaxError = v.detailSampleMaxError;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Needs the bounds and cell size set above: 20 units at a cell size of 0.1 make 200 cells.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
  }

  bool Build(const FloorGeometry& floor) {
    const engine::NavigationBuildSettings& s = floor.settings;
    const int triangles = static_cast<int>(floor.walkable.size());
    if (triangles == 0) return Fail("no floor");
    std::vector<int> indices(static_cast<size_t>(triangles) * 3);
    // Triangles share no vertices, so the indices simply count up: triangle 2 uses 6, 7 and 8.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    // Obstacles are null area, so the tops of shelves and walls never become walkable islands.
    std::vector<unsigned char> areas(static_cast<size_t>(triangles));
    float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
    for (size_t t = 0; t < areas.size(); ++t) {
      areas[t] = floor.walkable[t] ? RC_WALKABLE_AREA : RC_NULL_AREA;
      // Only walkable triangles widen the bounds; obstacles reaching beyond them are clipped to
      // the grid.
      if (!floor.walkable[t]) continue;
      for (size_t k = 0; k < 9; ++k) {
        // k % 3 picks the axis: for t = 1 and k = 4 this reads float 13, the y of that triangle's
        // second vertex.
        bmin[k % 3] = std::min(bmin[k % 3], floor.vertices[t * 9 + k]);
        bmax[k % 3] = std::max(bmax[k % 3], floor.vertices[t * 9 + k]);
      }
    }
    bmin[1] -= 1.0f;
    // Leaves room above the floor for whatever cuts into an agent's headroom to be voxelized. A
    // flat floor at 0 with an agent 1.8 tall spans -1 to 2.8.
    bmax[1] += s.agentHeight + 1.0f;
    rcConfig cfg = MakeConfig(s, bmin, bmax);

    // Voxels, filtered as the engine does.
    rcContext ctx(false);
    Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
      return Fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, floor.vertices.data(), triangles * 3, indices.data(), areas.data(), triangles,
                              *solid, cfg.walkableClimb))
      return Fail("rasterizing");
    // Makes a blocked span walkable when it lies within the climb above a walkable one. It runs
    // before the ledge and headroom filters so that they judge those spans too.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    // Regions, contours, polygons.
    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    // The order matters: eroding by the agent's radius first keeps the margin along walls out of
    // the distance field and the regions grown from it. The chain stops at the first step that
    // fails.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
      return Fail("regions");
    Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
      return Fail("contours");
    Owned<rcPolyMesh> polys(rcAllocPolyMesh(), rcFreePolyMesh);
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return Fail("polygons");
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);
    if (!rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
      return Fail("detail");
    // Recast leaves the flags at 0, which every query filter rejects.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = 1;
    polygons_ = polys->npolys;

    // One Detour tile.
    dtNavMeshCreateParams params{};
    // The parameters only borrow these arrays; dtCreateNavMeshData copies them into the tile, so
    // the Recast objects can go when Build returns.
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, where the Recast configuration has cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Also fails when no polygon came out, for instance when erosion left nothing of a narrow
    // floor.
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("tile data");
    mesh_ = dtAllocNavMesh();
    // With this flag the mesh owns the tile data once init succeeds; after a failure the data is
    // still ours to free.
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
      dtFree(data);
      return Fail("tile");
    }
    query_ = dtAllocNavMeshQuery();
    // The number caps the nodes one search can open.
    if (dtStatusFailed(query_->init(mesh_, 2048))) return Fail("query");
    return true;
  }

  std::string error_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  int polygons_ = 0;
};

}  // namespace gamebench
