#pragma once

#include "platform/core/Component.h"

namespace engine {

// Kept on an object by the mesh slicer from the moment a cut of it is requested until the
// pieces exist, which may be frames later: a second request for the same object can be
// refused while it is there (`object.GetComponent<SliceInProgress>()`).
class SliceInProgress final : public Component {};

}  // namespace engine
