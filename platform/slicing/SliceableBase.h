#pragma once

#include "platform/core/Component.h"
#include "platform/slicing/SliceTypes.h"

namespace engine {

// The base of a component whose object can be cut. A cut is requested with StartSlice; the
// mesh slicer then asks the data hook what to cut, puts SliceInProgress on the object, cuts
// (in the late phase of this frame, or a later one when many cuts are waiting), calls the
// finish hook and the callback with the outcome, and destroys the original when
// SliceData::destroyOriginal says so. Hooks and callback run on the main thread, with the
// original still alive; what must outlive it (a routine that throws the pieces apart) belongs
// to a piece. A request whose component is destroyed before its turn is dropped unreported.
class SliceableBase : public Component {
 public:
  void StartSlice(const Plane& plane, SliceCallback callBack = {});

 protected:
  SliceableBase() = default;
  // The data hook: what to cut for a plane in world space.
  virtual SliceData GetSliceData(const Plane& plane) = 0;
  // The finish hook: the outcome, before the callback.
  virtual void OnSliceFinished(const SliceResult& result) = 0;

 private:
  friend class MeshSlicer;
};

}  // namespace engine
