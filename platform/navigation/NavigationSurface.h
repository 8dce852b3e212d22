#pragma once

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationBuildSettings.h"

namespace engine {

class NavigationGeometry;

// The walkable area of its object and everything below it: floors (objects with a
// NavigationFloor) are walked on, solid colliders (not triggers, enabled, on active objects)
// are obstacles; agents and what they carry are left out. The data lives in this object's
// frame and moves with it. One surface of a world holds the data at a time: building another
// replaces it.
class NavigationSurface : public Component {
 public:
  NavigationSurface() = default;
  ~NavigationSurface() override = default;

  NavigationBuildSettings settings;

  // Builds the data from the scene as it is now, every tile afresh. Agents keep their places.
  void BuildNavMesh();
  // The same from the current scene, voxelizing again only the tiles whose geometry changed:
  // newly opened floors become walkable, newly solid obstacles block.
  void UpdateNavMesh();
  // UpdateNavMesh in two halves, so that the frame never waits for the voxelizing: Begin reads
  // the scene now and builds the changed tiles on a helper thread, Finish puts them in (a
  // frame or more later: the data until then is the old one). Without data yet, Begin builds
  // at once; Finish with nothing begun does nothing.
  void BeginUpdateNavMesh();
  void FinishUpdateNavMesh();
  bool IsUpdating() const;
  bool HasBuiltData() const;
  const NavMeshBuildReport& lastBuild() const { return lastBuild_; }

  // The floors and obstacles the next build would read, in this object's frame.
  NavigationGeometry CollectGeometry() const;

 protected:
  void OnDestroy() override;

 private:
  void Build(bool reuseTiles);

  NavMeshBuildReport lastBuild_;
};

}  // namespace engine
