/*
 * Passes a component's cut request to the job queue of its world's MeshSlicer.
 */
#include "platform/slicing/SliceableBase.h"

#include "platform/core/World.h"
#include "platform/slicing/MeshSlicer.h"

namespace engine {

void SliceableBase::StartSlice(const Plane& plane, SliceCallback callBack) {
  // GetSliceData runs inside this call, so only the cutting waits.
  GetWorld().GetService<MeshSlicer>().Request(*this, plane, std::move(callBack));
}

}  // namespace engine
