/*
 * Collects the floors and obstacles below a surface as points in the surface's own frame and hands
 * them to the world's NavigationService, which does the building and holds the data. Each build
 * walks the scene first and then calls the service, either in one go or as a Begin and a later
 * Finish. The report is stored when a build completes, so between Begin and Finish it still
 * describes the one before.
 */
#include "platform/navigation/NavigationSurface.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationFloor.h"
#include "platform/navigation/NavigationGeometry.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {

// Gathers floors and obstacles of a subtree into the surface's frame.
class GeometryCollector {
 public:
  // Takes over position and rotation but not scale, so lengths in the frame stay in world units.
  // An unrotated surface at (10, 0, 0) sees the world point (12, 0, 3) as (2, 0, 3).
  GeometryCollector(const Transform& frame, float maxSlope)
      : position_(frame.position()), inverse_(Quaternion::Inverse(frame.rotation())), maxSlope_(maxSlope) {}

  void Collect(const GameObject& object) {
    // Inactive objects are not there; agents and what they carry are walkers, not walls.
    if (!object.activeInHierarchy() || object.GetComponent<NavigationAgent>()) return;
    // Remembers the box lying on an enabled floor's object, so that the collider loop doesn't add
    // the walkable area as an obstacle too. It stays null on other objects and then excludes
    // nothing.
    const BoxCollider* floorBox = nullptr;
    if (const NavigationFloor* floor = object.GetComponent<NavigationFloor>(); floor && floor->enabled()) {
      floorBox = object.GetComponent<BoxCollider>();
      scratch_.clear();
      Vector3 inside;
      floor->AppendWorldShape(scratch_, inside);
      geometry_.AddFloor(ToFrame(scratch_), ToFrame(inside), maxSlope_);
    }
    for (const Collider* collider : object.GetComponents<Collider>()) {
      if (collider == floorBox || !collider->enabled() || collider->isTrigger()) continue;
      scratch_.clear();
      collider->AppendWorldTriangles(scratch_);
      geometry_.AddObstacle(ToFrame(scratch_));
    }
    // Reached only by objects that passed the first test, so an inactive object or an agent cuts
    // off its whole subtree.
    for (const Transform* child : object.transform().children()) Collect(child->gameObject());
  }

  NavigationGeometry Take() { return std::move(geometry_); }

 private:
  Vector3 ToFrame(Vector3 p) const { return inverse_ * (p - position_); }
  // Converts in place and returns the same vector, so the result holds only until scratch_ is next
  // cleared.
  const std::vector<Vector3>& ToFrame(std::vector<Vector3>& points) const {
    for (Vector3& p : points) p = ToFrame(p);
    return points;
  }

  Vector3 position_;
  Quaternion inverse_;
  float maxSlope_;
  std::vector<Vector3> scratch_;
  NavigationGeometry geometry_;
};

}  // namespace

NavigationGeometry NavigationSurface::CollectGeometry() const {
  GeometryCollector collector(transform(), settings.agentSlope);
  collector.Collect(gameObject());
  return collector.Take();
}

void NavigationSurface::BuildNavMesh() { Build(false); }

void NavigationSurface::UpdateNavMesh() { Build(true); }

void NavigationSurface::Build(bool reuseTiles) {
  NavigationGeometry geometry = CollectGeometry();
  lastBuild_ = GetWorld().GetService<NavigationService>().Build(*this, geometry, reuseTiles);
}

void NavigationSurface::BeginUpdateNavMesh() {
  NavigationGeometry geometry = CollectGeometry();
  auto& service = GetWorld().GetService<NavigationService>();
  // With no data to keep, the service declines and the surface is built here at once, which leaves
  // nothing for Finish to do.
  if (!service.BeginBuild(*this, geometry)) lastBuild_ = service.Build(*this, geometry, true);
}

void NavigationSurface::FinishUpdateNavMesh() {
  auto& service = GetWorld().GetService<NavigationService>();
  if (service.IsBuilding(*this)) lastBuild_ = service.FinishBuild(*this);
}

bool NavigationSurface::IsUpdating() const {
  const NavigationService* s = world() ? world()->FindService<NavigationService>() : nullptr;
  return s && s->IsBuilding(*this);
}

bool NavigationSurface::HasBuiltData() const {
  const NavigationService* s = world() ? world()->FindService<NavigationService>() : nullptr;
  return s && s->HoldsDataOf(*this);
}

void NavigationSurface::OnDestroy() {
  // The world or the service may be absent by now, and then there is no data to remove.
  if (NavigationService* s = world() ? world()->FindService<NavigationService>() : nullptr) s->RemoveData(*this);
}

}  // namespace engine
