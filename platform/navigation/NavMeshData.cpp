#include "platform/navigation/NavMeshData.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/core/ThreadBudget.h"
#include "platform/navigation/NavMeshTileBuilder.h"
#include "platform/navigation/NavigationPolyFlags.h"

namespace engine {

static_assert(sizeof(dtPolyRef) == sizeof(uint32_t), "polygon references are 32-bit");

namespace {

constexpr int MAX_TILES = 1024;
constexpr int QUERY_NODES = 2048;

struct NavMeshDeleter {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// One tile of the current data: what it was built from, and its data while the navmesh holds it.
struct TileRecord {
  TileCoord coord;
  TileInput input;
  TileData data;
  dtTileRef ref = 0;
};

// Work of one tile during a build.
struct TileJob {
  TileCoord coord;
  TileInput input;
  TileData data;
};

int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// Each tile is built alone, so the result does not depend on which thread built it.
void BuildJobs(std::vector<TileJob>& jobs, const TileGrid& grid) {
  RunJobs(jobs.size(), [&](size_t i) { jobs[i].data = BuildTile(jobs[i].input, grid, jobs[i].coord); });
}

}  // namespace

struct NavMeshData::Impl {
  // Tiles are declared before the navmesh so that the navmesh, which points into their data,
  // goes first.
  std::vector<TileRecord> tiles;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> navMesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  dtQueryFilter filter;
  NavigationBuildSettings settings;
  Vector3 boundsMin{}, boundsMax{};

  Impl() {
    filter.setIncludeFlags(NAV_FLAG_WALK);
    filter.setExcludeFlags(0);
  }

  bool Recreate(const NavigationBuildSettings& s, float tileWorldSize) {
    query.reset();
    navMesh.reset();
    tiles.clear();
    settings = s;
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = params.tileHeight = tileWorldSize;
    const int tileBits = BitsFor(MAX_TILES);
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    navMesh.reset(dtAllocNavMesh());
    query.reset(dtAllocNavMeshQuery());
    if (!navMesh || dtStatusFailed(navMesh->init(&params)) || !query || dtStatusFailed(query->init(navMesh.get(), QUERY_NODES))) {
      query.reset();
      navMesh.reset();
      return false;
    }
    return true;
  }

  void RemoveTile(TileRecord& record) {
    if (record.ref) navMesh->removeTile(record.ref, nullptr, nullptr);
    record.ref = 0;
    record.data = TileData();
  }

  void RefreshBounds() {
    bool first = true;
    for (const TileRecord& r : tiles) {
      const dtMeshTile* tile = navMesh->getTileByRef(r.ref);
      if (!tile || !tile->header) continue;
      Vector3 lo{tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]};
      Vector3 hi{tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]};
      if (first) boundsMin = lo, boundsMax = hi, first = false;
      boundsMin = {std::min(boundsMin.x, lo.x), std::min(boundsMin.y, lo.y), std::min(boundsMin.z, lo.z)};
      boundsMax = {std::max(boundsMax.x, hi.x), std::max(boundsMax.y, hi.y), std::max(boundsMax.z, hi.z)};
    }
  }

  int PolygonCount() const {
    int count = 0;
    for (const TileRecord& r : tiles)
      if (const dtMeshTile* tile = navMesh->getTileByRef(r.ref); tile && tile->header) count += tile->header->polyCount;
    return count;
  }
};

// The tiles of one rebuild: those voxelized again and those that keep their data. In a
// rebuild in two halves the helper thread and the frames (one tile each, see StepBuild) take
// the next tile nobody has taken, so the work is done by the time it is wanted even when the
// frames come fast; each tile is built alone, so who built it changes nothing.
struct NavMeshData::Plan {
  TileGrid grid;
  std::vector<TileJob> jobs;
  std::vector<TileCoord> keep;
  std::atomic<size_t> next{0};
  std::thread helper;
  bool begun = true;

  bool BuildNext() {
    const size_t i = next++;
    if (i >= jobs.size()) return false;
    jobs[i].data = BuildTile(jobs[i].input, grid, jobs[i].coord);
    return true;
  }
  void Wait() {
    if (helper.joinable()) helper.join();
  }
};

NavMeshData::NavMeshData() : impl_(std::make_unique<Impl>()) {}

NavMeshData::~NavMeshData() { Clear(); }

void NavMeshData::Clear() {
  if (pending_) pending_->Wait();
  pending_.reset();
  impl_->query.reset();
  impl_->navMesh.reset();
  impl_->tiles.clear();
}

bool NavMeshData::empty() const { return !impl_->navMesh || impl_->tiles.empty(); }

dtNavMesh* NavMeshData::navMesh() const { return impl_->navMesh.get(); }

dtNavMeshQuery* NavMeshData::query() const { return impl_->query.get(); }

const dtQueryFilter& NavMeshData::filter() const { return impl_->filter; }

NavMeshBuildReport NavMeshData::Build(const NavigationGeometry& geometry, const NavigationBuildSettings& requested,
                                      bool reuseTiles) {
  if (building()) FinishBuild();
  NavMeshBuildReport report;
  Plan plan;
  if (!MakePlan(geometry, requested, reuseTiles, true, plan, report)) return report;
  BuildJobs(plan.jobs, plan.grid);
  return Swap(plan, report);
}

bool NavMeshData::BeginBuild(const NavigationGeometry& geometry, const NavigationBuildSettings& requested) {
  if (building()) FinishBuild();
  if (empty()) return false;
  auto plan = std::make_unique<Plan>();
  NavMeshBuildReport report;
  if (!MakePlan(geometry, requested, true, false, *plan, report)) return false;
  Plan* p = plan.get();
  p->helper = std::thread([p] {
    while (p->BuildNext()) {
    }
  });
  pending_ = std::move(plan);
  return true;
}

void NavMeshData::StepBuild() {
  if (!pending_) return;
  // The frame that began the rebuild already paid for reading its input.
  if (pending_->begun) {
    pending_->begun = false;
    return;
  }
  pending_->BuildNext();
}

bool NavMeshData::building() const { return pending_ != nullptr; }

NavMeshBuildReport NavMeshData::FinishBuild() {
  if (!pending_) return {};
  std::unique_ptr<Plan> plan = std::move(pending_);
  plan->Wait();
  return Swap(*plan, {});
}

bool NavMeshData::MakePlan(const NavigationGeometry& geometry, const NavigationBuildSettings& requested,
                           bool reuseTiles, bool mayRecreate, Plan& plan, NavMeshBuildReport& report) {
  if (!geometry.hasWalkable()) {
    if (mayRecreate) Clear();
    return false;
  }

  // Layout: tiles on a fixed lattice from the frame's origin, so that a floor added later
  // leaves the existing tiles where they were; tiles grow when the floor would need too many.
  NavigationBuildSettings settings = requested;
  settings.voxelSize = std::max(settings.voxelSize, 0.01f);
  settings.voxelHeight = std::max(settings.voxelHeight, 0.01f);
  settings.tileSize = std::max(settings.tileSize, 16);
  const Vector3 lo = geometry.walkableMin(), hi = geometry.walkableMax();
  TileCoord first, last;
  float tileWorldSize = 0.0f;
  for (;;) {
    tileWorldSize = settings.tileSize * settings.voxelSize;
    first = {static_cast<int>(std::floor(lo.x / tileWorldSize)), static_cast<int>(std::floor(lo.z / tileWorldSize))};
    last = {static_cast<int>(std::floor(hi.x / tileWorldSize)), static_cast<int>(std::floor(hi.z / tileWorldSize))};
    if ((last.x - first.x + 1) * (last.z - first.z + 1) <= MAX_TILES) break;
    settings.tileSize *= 2;
  }
  plan.grid.settings = settings;
  plan.grid.tileWorldSize = tileWorldSize;

  if (!impl_->navMesh || !(settings == impl_->settings)) {
    if (!mayRecreate || !impl_->Recreate(settings, tileWorldSize)) return false;
    report.recreated = true;
  }

  // Gather each tile's input; a tile whose input matches what it was built from keeps its data.
  const std::vector<TileRecord>& old = impl_->tiles;
  for (int z = first.z; z <= last.z; ++z) {
    for (int x = first.x; x <= last.x; ++x) {
      TileCoord coord{x, z};
      TileInput input = GatherTileInput(geometry, plan.grid, coord);
      if (!input.hasWalkable) continue;
      auto match = std::find_if(old.begin(), old.end(), [&](const TileRecord& r) { return r.coord == coord; });
      if (reuseTiles && match != old.end() && match->ref && match->input == input) {
        plan.keep.push_back(coord);
        continue;
      }
      plan.jobs.push_back({coord, std::move(input), TileData()});
    }
  }
  return true;
}

NavMeshBuildReport NavMeshData::Swap(Plan& plan, NavMeshBuildReport report) {
  // Old tiles out first (their data is freed after the navmesh lets go), new tiles in.
  std::vector<TileRecord> kept;
  for (TileRecord& r : impl_->tiles) {
    if (std::find(plan.keep.begin(), plan.keep.end(), r.coord) != plan.keep.end())
      kept.push_back(std::move(r));
    else
      impl_->RemoveTile(r);
  }
  for (TileJob& job : plan.jobs) {
    TileRecord record{job.coord, std::move(job.input), std::move(job.data), 0};
    if (record.data.empty()) continue;
    if (dtStatusFailed(impl_->navMesh->addTile(record.data.data(), record.data.size(), 0, 0, &record.ref))) continue;
    kept.push_back(std::move(record));
  }
  impl_->tiles = std::move(kept);
  impl_->RefreshBounds();

  report.tiles = static_cast<int>(impl_->tiles.size());
  report.tilesBuilt = static_cast<int>(plan.jobs.size());
  report.polygons = impl_->PolygonCount();
  return report;
}

bool NavMeshData::FindNearest(Vector3 point, Vector3 halfExtents, uint32_t& polygon, Vector3& nearest) const {
  if (empty()) return false;
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
  dtPolyRef ref = 0;
  float out[3];
  if (dtStatusFailed(impl_->query->findNearestPoly(center, extents, &impl_->filter, &ref, out)) || !ref) return false;
  polygon = ref;
  nearest = {out[0], out[1], out[2]};
  return true;
}

bool NavMeshData::FindNearestAnywhere(Vector3 point, uint32_t& polygon, Vector3& nearest) const {
  if (FindNearest(point, {2.0f, 4.0f, 2.0f}, polygon, nearest)) return true;
  if (empty()) return false;
  const Vector3 lo = impl_->boundsMin, hi = impl_->boundsMax;
  Vector3 reach{std::max(std::fabs(point.x - lo.x), std::fabs(point.x - hi.x)) + 1.0f,
                std::max(std::fabs(point.y - lo.y), std::fabs(point.y - hi.y)) + 1.0f,
                std::max(std::fabs(point.z - lo.z), std::fabs(point.z - hi.z)) + 1.0f};
  return FindNearest(point, reach, polygon, nearest);
}

bool NavMeshData::IsValid(uint32_t polygon) const {
  return !empty() && polygon != 0 && impl_->query->isValidPolyRef(polygon, &impl_->filter);
}

}  // namespace engine
